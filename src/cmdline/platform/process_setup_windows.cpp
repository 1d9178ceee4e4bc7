#include "cmdline/platform/process_setup.h"

namespace cmdline::platform {

// Windows raises no signal for a write: a pipe without reader or a full disk fails the
// write itself.
void ignoreWriteSignals() {}

}  // namespace cmdline::platform
