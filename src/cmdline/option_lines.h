// The help line of one option, its two parts, and the version line.
#pragma once

#include "cmdline/descriptors.h"

namespace cmdline {

class TextBuffer;
struct RunContext;

// The usage text without the back-quotes around its placeholder, then the default of a
// text option in quoted form, trimmed of white space.
void appendOptionUsagePart(TextBuffer& out, const OptionDescriptor& option);

// The names part, each name with its dashes (dashedName) and the value placeholder
// (OptionDescriptor::placeholder), joined with ", " ("--config value, -c value"), then one
// TAB and the usage part; no indentation and no line end.
void appendOptionHelpLine(TextBuffer& out, const OptionDescriptor& option);

// "<name> version <version>\n" on the run's output; a failed write is not reported.
void showVersion(const RunContext& context);

}  // namespace cmdline
