// What the process must settle before a run: signals, how exhausted memory ends it, and the
// stack it needs once the heap takes address space.
#pragma once

#include <string_view>

namespace cmdline {

// Makes the relocated data read-only where the start-up left it writable. A write to a
// closed pipe or past the file-size limit must fail with EPIPE or EFBIG, not kill the
// process. `programName` starts the message written when memory runs out. Ends the process
// as out of memory (endProcessOutOfMemory) when the stack's limit leaves less below the
// caller than a run can need.
void prepareProcess(std::string_view programName);

// Makes sure the stack holds, below the caller, as much as the rest of a run can need, or all
// that the stack's limit leaves, so that it never has to grow after heap blocks have taken
// the address space left: under an address-space limit a stack that cannot grow ends the
// process with SIGSEGV. Ends the process as out of memory (endProcessOutOfMemory) when there
// is not that much address space left.
void reserveStack();

// Writes "<program name>: out of memory" and a line end to standard error, allocating
// nothing, and ends the process with kExitFailure.
[[noreturn]] void endProcessOutOfMemory();

}  // namespace cmdline
