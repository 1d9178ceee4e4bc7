// The program's command table: its texts, global option, commands and their actions.
#pragma once

#include <string_view>

#include "cmdline/descriptors.h"

namespace brickwise {

inline constexpr std::string_view kProgramName = "brickwise";

// Fills in everything the layer does not: texts, options, commands and actions. Shared by
// the program and by the tools that generate documentation from the same table.
void describeApplication(cmdline::AppDescriptor& app);

}  // namespace brickwise
