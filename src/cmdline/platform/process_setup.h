// What the operating system must be told before a run, and asked during one.
#pragma once

#include <cstddef>

namespace cmdline::platform {

// A write to a closed pipe or past the file-size limit must fail with EPIPE or EFBIG, not
// end the process with a signal.
void ignoreWriteSignals();

// Whether `size` bytes of address space are free now: mapped and given back at once, so that
// an address-space limit shows as a false answer, never as a signal.
bool addressSpaceHasRoom(std::size_t size);

}  // namespace cmdline::platform
