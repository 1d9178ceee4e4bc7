#include "cmdline/process.h"

#include <signal.h>
#include <unistd.h>

#include "cmdline/errors.h"

namespace cmdline {
namespace {

constinit std::string_view programNameForFatalErrors = "";

void writeAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
    if (written <= 0) {
      return;  // best effort: nothing more can be done
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void prepareProcess(std::string_view programName) {
  programNameForFatalErrors = programName;
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

void endProcessOutOfMemory() {
  writeAll(programNameForFatalErrors);
  writeAll(": out of memory\n");
  _exit(kExitFailure);
}

}  // namespace cmdline
