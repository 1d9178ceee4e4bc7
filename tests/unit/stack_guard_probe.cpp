// A program that shows its stack canary or overruns a buffer, started by the Windows unit
// tests: `stack_guard_probe canary` prints the canary in hex; `stack_guard_probe overrun N`
// writes N bytes into a 16-byte array on the stack, then prints "returned"
// (no line ends: standard output is in text mode).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the layer's canary.
extern "C" std::uintptr_t __stack_chk_guard;

namespace {

// Out of the caller's sight, so that it cannot see the overrun coming.
__attribute__((noinline)) void fill(volatile char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    bytes[i] = 'x';
  }
}

// Holds an array, so the stack protector checks its frame on return.
__attribute__((noinline)) int overrun(std::size_t count) {
  char buffer[16];
  fill(buffer, count);
  return buffer[0];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "canary") == 0) {
    std::printf("%016llx", static_cast<unsigned long long>(__stack_chk_guard));
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "overrun") == 0) {
    overrun(std::strtoul(argv[2], nullptr, 10));
    std::printf("returned");
    return 0;
  }
  return 2;
}
