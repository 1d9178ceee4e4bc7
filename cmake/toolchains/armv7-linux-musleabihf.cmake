# Static PIE programs for 32-bit ARM Linux, hard-float (armv7), on musl, with Debian's
# g++-arm-linux-gnueabihf and musl-dev:armhf (see linux-musl.cmake).
set(BRICKWISE_MUSL_ARCH armv7)
set(BRICKWISE_MUSL_TRIPLE arm-linux-musleabihf)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
# This compiler's -static-pie takes rcrt1.o but has no link rule of its own: it links a
# PIE asking for glibc's dynamic loader. The linker is told what the other targets'
# compilers tell it: no dynamic loader, static libraries only, no relocations of the code.
set(BRICKWISE_MUSL_STATIC_PIE_LINK_FLAGS "-Wl,-Bstatic,--no-dynamic-linker,-z,text")
include("${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static)
