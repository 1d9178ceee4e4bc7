#include "cmdline/process.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "cmdline/errors.h"
#include "cmdline/output_stream.h"
#include "cmdline/platform/process_setup.h"
#include "cmdline/platform/relro_linux.h"

namespace cmdline {
namespace {

constinit std::string_view programNameForFatalErrors = "";

// The stack a whole run can need below main's frame, with room to spare: the deepest runs
// measured, the help screens and the longest command lines, go under 9 KiB in the optimised
// program and under 13 KiB unoptimised. At the least limit under which the stack always has
// this much, 24 KiB with short arguments, every run has its normal result.
#if defined(__OPTIMIZE__)
constexpr std::size_t kRunStack = std::size_t{10} * 1024;
#else
constexpr std::size_t kRunStack = std::size_t{16} * 1024;
#endif
// The stack reserved below the frame that takes the first heap block, where the stack's limit
// leaves as much: more than the run can need below it, for other compilers and C libraries.
constexpr std::size_t kStackReserve = std::size_t{32} * 1024;
// Linux's smallest page: a byte written in each such stretch reaches every page.
constexpr std::size_t kSmallestPageSize = 4096;

// Grows the stack by `size` bytes below the caller; the kernel keeps the pages mapped.
[[gnu::noinline]] void touchStackReserve(std::size_t size) {
  // Written through a volatile view, so that no write is left out.
  volatile unsigned char* const pages = static_cast<unsigned char*>(__builtin_alloca(size));
  for (std::size_t offset = size; offset != 0; offset -= std::min(offset, kSmallestPageSize)) {
    pages[offset - 1] = 0;
  }
  // The steps may stop short of the lowest page, which the block need not start.
  pages[0] = 0;
}

}  // namespace

void prepareProcess(std::string_view programName) {
  platform::protectRelocatedData();
  programNameForFatalErrors = programName;
  platform::ignoreWriteSignals();
  // A stack limit that leaves less than a run can need would end it with a signal somewhere
  // in the run; now it ends before writing anything, with the message of exhausted memory.
  const char frame = 0;
  if (platform::stackRoomBelow(&frame) < kRunStack) {
    endProcessOutOfMemory();
  }
}

void reserveStack() {
  // Within the stack's own limit, a page kept for the touching frame's own bytes: the run
  // fits below main's frame in what the limit leaves (prepareProcess), so what is left
  // below this frame is all the run can still need.
  const char frame = 0;
  const std::size_t room = platform::stackRoomBelow(&frame);
  const std::size_t reserve =
      std::min(kStackReserve, room > kSmallestPageSize ? room - kSmallestPageSize : 0);
  // Growing the stack past the address-space limit would be a signal; a mapping as large,
  // with a page for the touching frame, fails instead. Given back, it leaves the stack the
  // room.
  if (!platform::addressSpaceHasRoom(reserve + kSmallestPageSize)) {
    endProcessOutOfMemory();
  }
  if (reserve != 0) {
    touchStackReserve(reserve);
  }
}

void endProcessOutOfMemory() {
  // Through the standard error stream, which allocates nothing, waits while a non-blocking
  // stream is full and stays silent once it refused; the process ends either way.
  OutputStream& errors = standardError();
  errors.write(programNameForFatalErrors);
  errors.write(": out of memory\n");
  std::_Exit(kExitFailure);
}

}  // namespace cmdline
