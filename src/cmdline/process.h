// What the process must settle before a run: signals, and how exhausted memory ends it.
#pragma once

#include <string_view>

namespace cmdline {

// Makes the relocated data read-only where the start-up left it writable. A write to a
// closed pipe or past the file-size limit must fail with EPIPE or EFBIG, not kill the
// process. `programName` starts the message written when memory runs out.
void prepareProcess(std::string_view programName);

// Writes "<program name>: out of memory" and a line end to standard error, allocating
// nothing, and ends the process with kExitFailure.
[[noreturn]] void endProcessOutOfMemory();

}  // namespace cmdline
