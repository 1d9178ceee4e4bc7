# Static PIE programs for 32-bit x86 Linux (i686) on musl, with Debian's g++-i686-linux-gnu
# and musl-dev:i386 (see linux-musl.cmake).
set(BRICKWISE_MUSL_ARCH i686)
set(BRICKWISE_MUSL_TRIPLE i386-linux-musl)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
include("${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386-static)
