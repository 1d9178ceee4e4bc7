// The help line of one option and its two parts.
#pragma once

#include "cmdline/descriptors.h"

namespace cmdline {

class TextBuffer;

// The usage text without the back-quotes around its placeholder, then the default of a
// text option in quoted form, trimmed of white space.
void appendOptionUsagePart(TextBuffer& out, const OptionDescriptor& option);

// The names part, each name with its dashes (dashedName) and the value placeholder
// (OptionDescriptor::placeholder), joined with ", " ("--config value, -c value"), then one
// TAB and the usage part; no indentation and no line end.
void appendOptionHelpLine(TextBuffer& out, const OptionDescriptor& option);

}  // namespace cmdline
