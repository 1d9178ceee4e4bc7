// What the process must settle before a run: signals, and how exhausted memory ends it.
#pragma once

#include <string_view>

#include "cmdline/platform/arguments.h"

namespace cmdline {

// Makes the relocated data read-only where the start-up left it writable. A write to a
// closed pipe or past the file-size limit must fail with EPIPE or EFBIG, not kill the
// process. `programName` starts the message written when memory runs out.
void prepareProcess(std::string_view programName);

// main's arguments as UTF-8, on every system (platform/arguments.h); when memory runs out
// the process ends with endProcessOutOfMemory.
platform::ArgumentVector utf8ArgumentVector(int argc, char** argv);

// Writes "<program name>: out of memory" and a line end to standard error, allocating
// nothing, and ends the process with kExitFailure.
[[noreturn]] void endProcessOutOfMemory();

}  // namespace cmdline
