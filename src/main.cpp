#include "app/command_table.h"
#include "cmdline/run.h"

int main(int argc, char** argv) {
  cmdline::ignoreWriteFailureSignals();
  cmdline::endProcessWhenMemoryRunsOut(brickwise::kProgramName);
  const auto arguments = cmdline::processArguments(argc, argv, brickwise::kProgramName);
  cmdline::AppDescriptor app = cmdline::newAppDescriptor(arguments.front());
  brickwise::describeApplication(app);
  const cmdline::Result result = cmdline::runApplication(app, arguments);
  const bool writeRefused =
      cmdline::standardOutput().anyWriteRefused() || cmdline::standardError().anyWriteRefused();
  return cmdline::exitStatusFor(result, writeRefused);
}
