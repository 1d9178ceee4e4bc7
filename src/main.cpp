/*
 * Prepares the process, runs the command line on the standard streams and turns the result into
 * the exit status.
 */
#include "app/command_table.h"
#include "cmdline/arguments.h"
#include "cmdline/output_stream.h"
#include "cmdline/process.h"
#include "cmdline/run.h"

int main(int argc, char** argv) {
  cmdline::prepareProcess(brickwise::kProgramName);
  static constexpr const char* kStartedWithoutArguments[] = {brickwise::kProgramName};
  cmdline::OutputStream& output = cmdline::standardOutput();
  cmdline::OutputStream& errors = cmdline::standardError();
  const cmdline::Result result = cmdline::runApplication(
      brickwise::application(), cmdline::processArguments(argc, argv, kStartedWithoutArguments),
      output, errors);
  // Asked only after the run, so a write refused at any point in it can count.
  return cmdline::exitStatusFor(result, output.anyWriteRefused() || errors.anyWriteRefused());
}
