// The stack protector's canary and its failure, defined here in place of libssp's: libssp
// seeds the canary through CryptAcquireContext, which loads a cryptographic provider and a
// dozen DLLs before main, doubling the program's start-up under wine. Here the canary comes from
// RtlGenRandom at the program's entry point, before any frame that checks it is entered.
#include <windows.h>
// After windows.h, which it needs.
#include <ntsecapi.h>

#include <cstdint>

// A fixed value until the entry point replaces it: no frame is checked before that.
extern "C" {
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the compiler's checks read.
std::uintptr_t __stack_chk_guard = 0x5f3b9e4c2a7d1860U;
}

// A failed check ends the process at once, as Windows programs' own stack checks do:
// the fast-fail interrupt (what __fastfail compiles to; MinGW-w64 has no such intrinsic),
// which no exception handler sees, with STATUS_STACK_BUFFER_OVERRUN.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the compiler's checks call.
extern "C" [[noreturn]] __attribute__((no_stack_protector)) void __stack_chk_fail() {
  __asm__ volatile("int $0x29" : : "c"(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE));
  __builtin_unreachable();
}

// The C run-time's entry point, which the linker would otherwise start the program at.
extern "C" int mainCRTStartup();

// The program's entry point (the link names it): seeds the canary, then starts the C
// run-time. Unprotected itself, since the canary changes while it runs. RtlGenRandom
// needs only advapi32.dll; when it fails, the fixed value stays.
extern "C" __attribute__((no_stack_protector)) int brickwiseStart() {
  std::uintptr_t seed = 0;
  if (RtlGenRandom(&seed, sizeof seed)) {
    __stack_chk_guard = seed;
  }
  return mainCRTStartup();
}
