// How this system writes file names: what the help name is taken from.
#pragma once

#include <string_view>

namespace cmdline::platform {

struct FileNameRules {
  bool backslashSeparates;            // "\" separates the parts of a path, as "/" does
  bool drivePrefix;                   // a path may start with a drive, such as "C:"
  std::string_view programExtension;  // dropped from a program's name, in any case
};

inline constexpr FileNameRules kPosixFileNames{false, false, {}};
inline constexpr FileNameRules kWindowsFileNames{true, true, ".exe"};

#ifdef _WIN32
inline constexpr FileNameRules kHostFileNames = kWindowsFileNames;
#else
inline constexpr FileNameRules kHostFileNames = kPosixFileNames;
#endif

}  // namespace cmdline::platform
