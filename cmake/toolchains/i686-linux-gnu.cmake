# Cross-compiling for 32-bit x86 Linux with
# Debian's g++-i686-linux-gnu (see linux-gnu.cmake).
set(BRICKWISE_GNU_TRIPLET i686-linux-gnu)
set(BRICKWISE_GNU_PROCESSOR i686)
set(BRICKWISE_QEMU qemu-i386-static)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake")
