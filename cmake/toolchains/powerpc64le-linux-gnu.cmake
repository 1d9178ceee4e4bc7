# Cross-compiling for 64-bit little-endian POWER Linux with
# Debian's g++-powerpc64le-linux-gnu (see linux-gnu.cmake).
set(BRICKWISE_GNU_TRIPLET powerpc64le-linux-gnu)
set(BRICKWISE_GNU_PROCESSOR powerpc64le)
set(BRICKWISE_QEMU qemu-ppc64le-static)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake")
