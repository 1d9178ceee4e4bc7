# Static PIE programs for x86_64 Linux on musl, with the host's g++ (see linux-musl.cmake).
set(BRICKWISE_MUSL_ARCH x86_64)
set(CMAKE_CXX_COMPILER g++)
include("${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake")
