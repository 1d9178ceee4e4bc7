# Static PIE programs for 64-bit IBM Z Linux (s390x, big-endian) on musl, with Debian's
# g++-s390x-linux-gnu and musl-dev:s390x (see linux-musl.cmake).
set(BRICKWISE_MUSL_ARCH s390x)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
include("${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x-static)
