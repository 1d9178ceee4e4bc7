// The run sequence of one command line at the application level.
#pragma once

#include "cmdline/application.h"
#include "cmdline/arguments.h"
#include "cmdline/errors.h"
#include "cmdline/output_stream.h"

namespace cmdline {

// Runs one command line: `arguments` is the whole argument vector, the invocation name
// first (processArguments). What the run writes goes to `output` and `errors`; the outcome
// is returned, and exitStatusFor turns it into the process's exit status.
Result runApplication(const Application& application, Tokens arguments, OutputStream& output,
                      OutputStream& errors);

}  // namespace cmdline
