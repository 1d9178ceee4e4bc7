// What the operating system must be told before a run.
#pragma once

namespace cmdline::platform {

// A write to a closed pipe or past the file-size limit must fail with EPIPE or EFBIG, not
// end the process with a signal.
void ignoreWriteSignals();

}  // namespace cmdline::platform
