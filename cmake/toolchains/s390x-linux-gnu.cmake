# Cross-compiling for 64-bit IBM Z (s390x) Linux with
# Debian's g++-s390x-linux-gnu (see linux-gnu.cmake).
set(BRICKWISE_GNU_TRIPLET s390x-linux-gnu)
set(BRICKWISE_GNU_PROCESSOR s390x)
set(BRICKWISE_QEMU qemu-s390x-static)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake")
