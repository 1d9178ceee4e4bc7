# Static PIE programs for x86_64 Linux on musl, with the host's g++ and gcc (see
# linux-musl.cmake).
set(BRICKWISE_MUSL_ARCH x86_64)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_COMPILER gcc)
include("${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake")
