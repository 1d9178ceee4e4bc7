# Cross-compiling for 32-bit ARM (hard-float) Linux with
# Debian's g++-arm-linux-gnueabihf (see linux-gnu.cmake).
set(BRICKWISE_GNU_TRIPLET arm-linux-gnueabihf)
set(BRICKWISE_GNU_PROCESSOR armv7)
set(BRICKWISE_QEMU qemu-arm-static)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake")
