# What the glibc cross toolchain files share (the .deb files of other architectures):
# Debian's g++ for the target and the target's glibc from its cross toolchain tree,
# /usr/TRIPLET. Programs the build itself runs (the documentation generator) run under
# qemu, which finds the target's dynamic loader and libraries there. Set before including
# this file: BRICKWISE_GNU_TRIPLET (as Debian names the cross compiler),
# BRICKWISE_GNU_PROCESSOR and BRICKWISE_QEMU (the emulator's name).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${BRICKWISE_GNU_PROCESSOR})
set(CMAKE_CXX_COMPILER ${BRICKWISE_GNU_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${BRICKWISE_GNU_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L: where the emulated dynamic loader and libraries are.
set(CMAKE_CROSSCOMPILING_EMULATOR ${BRICKWISE_QEMU} -L /usr/${BRICKWISE_GNU_TRIPLET})
