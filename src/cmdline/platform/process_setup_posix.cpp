#include <signal.h>

#include "cmdline/platform/process_setup.h"

namespace cmdline::platform {

void ignoreWriteSignals() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace cmdline::platform
