# Static PIE programs for 64-bit ARM Linux on musl, with Debian's g++-aarch64-linux-gnu and
# musl-dev:arm64 (see linux-musl.cmake). The programs need no loader or library of the
# emulator's.
set(BRICKWISE_MUSL_ARCH aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
include("${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../run_emulated.sh" qemu-aarch64-static)
