# Static PIE programs for 64-bit little-endian POWER Linux on musl, with Debian's
# g++-powerpc64le-linux-gnu and musl-dev:ppc64el (see linux-musl.cmake).
set(BRICKWISE_MUSL_ARCH powerpc64le)
set(CMAKE_CXX_COMPILER powerpc64le-linux-gnu-g++)
set(CMAKE_C_COMPILER powerpc64le-linux-gnu-gcc)
include("${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc64le-static)
