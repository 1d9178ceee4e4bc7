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

// How many bytes the stack can still grow by below `address`, an address in the caller's
// frame, before it reaches its limit (RLIMIT_STACK); SIZE_MAX when it has no limit or where
// its top cannot be told.
std::size_t stackRoomBelow(const void* address);

}  // namespace cmdline::platform
