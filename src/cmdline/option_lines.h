// The help line of one option, and the version line.
#pragma once

#include <string>

#include "cmdline/descriptors.h"

namespace cmdline {

struct RunContext;

// Names part, one TAB, usage part; no indentation and no line end.
std::string optionHelpLine(const OptionDescriptor& option);

// "<name> version <version>\n" on the application's output; a failed write is ignored.
void showVersion(const RunContext& context);

}  // namespace cmdline
