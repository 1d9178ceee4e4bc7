#include "app/command_table.h"
#include "cmdline/run.h"

int main(int argc, char** argv) {
  cmdline::ignoreBrokenPipeSignal();
  const auto arguments = cmdline::processArguments(argc, argv, brickwise::kProgramName);
  cmdline::AppDescriptor app = cmdline::newAppDescriptor(arguments.front());
  brickwise::describeApplication(app);
  return cmdline::exitStatusFor(cmdline::runApplication(app, arguments));
}
