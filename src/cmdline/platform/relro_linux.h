// Read-only relocated data in a program that relocates itself.
#pragma once

namespace cmdline::platform {

// Makes the program's RELRO segment read-only: the data whose pointers are relocated at
// start-up, such as the command table's. A dynamic loader, or glibc's static-PIE start-up,
// does this before main; musl's static-PIE start-up does not, so its builds, which define
// BRICKWISE_PROGRAM_PROTECTS_RELRO, do it here (relro_linux.cpp). Elsewhere it does nothing.
#if BRICKWISE_PROGRAM_PROTECTS_RELRO
void protectRelocatedData();
#else
inline void protectRelocatedData() {}
#endif

}  // namespace cmdline::platform
