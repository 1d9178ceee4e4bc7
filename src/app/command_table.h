// The program's command table: its texts, global option, commands and their actions.
#pragma once

#include "cmdline/application.h"

namespace brickwise {

inline constexpr char kProgramName[] = "brickwise";

// Compile-time data, checked when it is compiled, with the layer's built-ins beside it.
// Shared by the program and by the tools that generate documentation from the same table.
const cmdline::Application& application();

}  // namespace brickwise
