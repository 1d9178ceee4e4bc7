#include "cmdline/process.h"

#include <signal.h>
#include <unistd.h>

#include "cmdline/errors.h"
#include "cmdline/output_stream.h"
#include "cmdline/platform/relro_linux.h"

namespace cmdline {
namespace {

constinit std::string_view programNameForFatalErrors = "";

}  // namespace

void prepareProcess(std::string_view programName) {
  protectRelocatedData();
  programNameForFatalErrors = programName;
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

void endProcessOutOfMemory() {
  // Through the standard error stream, which allocates nothing, waits while a non-blocking
  // stream is full and stays silent once it refused; the process ends either way.
  OutputStream& errors = standardError();
  errors.write(programNameForFatalErrors);
  errors.write(": out of memory\n");
  _exit(kExitFailure);
}

}  // namespace cmdline
