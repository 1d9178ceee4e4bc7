#include "cmdline/process.h"

#include <cstddef>
#include <cstdlib>

#include "cmdline/errors.h"
#include "cmdline/output_stream.h"
#include "cmdline/platform/process_setup.h"
#include "cmdline/platform/relro_linux.h"

namespace cmdline {
namespace {

constinit std::string_view programNameForFatalErrors = "";

// The stack a run can need below the frame that takes its first heap block. The deepest
// runs measured, every end-to-end case and the longest command lines, go under 9 KiB below
// main's frame in the optimised program and under 13 KiB unoptimised; 32 KiB leaves room
// for other compilers and C libraries.
constexpr std::size_t kStackReserve = std::size_t{32} * 1024;
// Linux's smallest page: a byte written in each such stretch reaches every page.
constexpr std::size_t kSmallestPageSize = 4096;

// Grows the stack by kStackReserve below the caller; the kernel keeps the pages mapped.
[[gnu::noinline]] void touchStackReserve() {
  unsigned char reserve[kStackReserve];
  // Written through a volatile view, so that no write is left out.
  volatile unsigned char* const pages = reserve;
  for (std::size_t offset = kStackReserve; offset != 0; offset -= kSmallestPageSize) {
    pages[offset - 1] = 0;
  }
  // The steps may stop short of the lowest page, which the array need not start.
  pages[0] = 0;
}

}  // namespace

void prepareProcess(std::string_view programName) {
  platform::protectRelocatedData();
  programNameForFatalErrors = programName;
  platform::ignoreWriteSignals();
}

void reserveStack() {
  // Growing the stack past the limit would be a signal; a mapping as large, with a page for
  // the touching frame's own bytes, fails instead. Given back, it leaves the stack the room.
  if (!platform::addressSpaceHasRoom(kStackReserve + kSmallestPageSize)) {
    endProcessOutOfMemory();
  }
  touchStackReserve();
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
