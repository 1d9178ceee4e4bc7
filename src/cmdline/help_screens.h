// The application help screen, the command help screens and the command overview screen.
#pragma once

#include <string_view>

#include "cmdline/errors.h"
#include "cmdline/output_stream.h"

namespace cmdline {

struct RunContext;

// Always succeeds: a write failure is handled while rendering.
Result showAppHelp(const RunContext& context);

// Empty topic: the command overview screen. A command's name or alias: that command's
// screen. Anything else: an ExitCodeError with status 3, and nothing written.
Result showCommandHelp(const RunContext& context, std::string_view topic);

// Writes `screenText` through a fresh column aligner. On a refused write the rest of the
// screen is dropped and, when CLI_TEMPLATE_ERROR_DEBUG is not empty, one line reporting
// the failure goes to errorStream.
void renderHelpScreen(OutputStream& output, std::string_view screenText);

}  // namespace cmdline
