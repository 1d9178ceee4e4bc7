// The run sequence of one command line at the application level.
#pragma once

#include "cmdline/application.h"
#include "cmdline/errors.h"
#include "cmdline/option_set.h"
#include "cmdline/output_stream.h"

namespace cmdline {

// The process argument vector. An empty one (argc 0 through execve) becomes `whenEmpty`,
// so that a run always has an invocation name.
Tokens processArguments(int argc, const char* const* argv, Tokens whenEmpty);

// Runs one command line: `arguments` is the whole argument vector, the invocation name
// first. What the run writes goes to `output` and `errors`; the outcome is returned, and
// exitStatusFor turns it into the process's exit status.
Result runApplication(const Application& application, Tokens arguments, OutputStream& output,
                      OutputStream& errors);

}  // namespace cmdline
