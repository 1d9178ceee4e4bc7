#include "cmdline/process.h"

#include <cstdlib>

#include "cmdline/errors.h"
#include "cmdline/output_stream.h"
#include "cmdline/platform/process_setup.h"
#include "cmdline/platform/relro_linux.h"

namespace cmdline {
namespace {

constinit std::string_view programNameForFatalErrors = "";

}  // namespace

void prepareProcess(std::string_view programName) {
  protectRelocatedData();
  programNameForFatalErrors = programName;
  platform::ignoreWriteSignals();
}

platform::ArgumentVector utf8ArgumentVector(int argc, char** argv) {
  const platform::ArgumentVector arguments = platform::utf8Arguments(argc, argv);
  if (arguments.outOfMemory) {
    endProcessOutOfMemory();
  }
  return arguments;
}

void endProcessOutOfMemory() {
  // Through the standard error stream, which allocates nothing, waits while a non-blocking
  // stream is full and stays silent once it refused; the process ends either way.
  OutputStream& errors = standardError();
  errors.write(programNameForFatalErrors);
  errors.write(": out of memory\n");
  std::_Exit(kExitFailure);
}

}  // namespace cmdline
