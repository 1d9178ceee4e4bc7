# Cross-compiling for 64-bit ARM Linux with
# Debian's g++-aarch64-linux-gnu (see linux-gnu.cmake).
set(BRICKWISE_GNU_TRIPLET aarch64-linux-gnu)
set(BRICKWISE_GNU_PROCESSOR aarch64)
set(BRICKWISE_QEMU qemu-aarch64-static)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake")
