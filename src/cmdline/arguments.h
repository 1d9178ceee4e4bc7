// The one way in for a run's command line: the process's argument vector as UTF-8 tokens,
// never empty, and the help name taken from the first of them.
#pragma once

#include <span>
#include <string_view>

#include "cmdline/platform/file_names.h"

namespace cmdline {

// Command-line tokens as the process passed them: NUL-terminated texts. They are read only
// as far as the grammar needs, so a positional argument is never measured unless asked for.
using Tokens = std::span<const char* const>;

// main's arguments as a run takes them: as UTF-8 on every system (platform/arguments.h),
// and `whenEmpty` for an empty vector. When memory runs out converting them, the process
// ends with endProcessOutOfMemory.
Tokens processArguments(int argc, char** argv, Tokens whenEmpty);

// An argument vector that is UTF-8 already, or `whenEmpty` when it is empty (argc 0 through
// execve), so that a run always has an invocation name.
Tokens argumentsOrFallback(int argc, const char* const* argv, Tokens whenEmpty);

// The help name: the invocation name's last path component. "/usr/bin/x" and "x/" give
// "x", "/" and "//" give "/", the empty text gives ".". Under Windows' rules "\\" separates
// too, a drive prefix goes, and so does a final ".exe" in any case:
// "C:\\tools\\BRICKWISE.EXE" gives "BRICKWISE".
std::string_view baseName(std::string_view path,
                          const platform::FileNameRules& rules = platform::kHostFileNames);

}  // namespace cmdline
