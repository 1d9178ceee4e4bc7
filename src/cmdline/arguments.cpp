#include "cmdline/arguments.h"

#include <cstddef>

#include "cmdline/platform/arguments.h"
#include "cmdline/process.h"

namespace cmdline {

Tokens processArguments(int argc, char** argv, Tokens whenEmpty) {
  const platform::ArgumentVector arguments = platform::utf8Arguments(argc, argv);
  if (arguments.outOfMemory) {
    endProcessOutOfMemory();
  }
  return argumentsOrFallback(arguments.count, arguments.values, whenEmpty);
}

Tokens argumentsOrFallback(int argc, const char* const* argv, Tokens whenEmpty) {
  if (argc <= 0 || argv == nullptr) {
    return whenEmpty;
  }
  return Tokens(argv, static_cast<std::size_t>(argc));
}

std::string_view baseName(std::string_view path, const platform::FileNameRules& rules) {
  const auto isAsciiLetter = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  };
  if (rules.drivePrefix && path.size() >= 2 && path[1] == ':' && isAsciiLetter(path[0])) {
    path.remove_prefix(2);
  }
  if (path.empty()) {
    return ".";
  }
  const auto isSeparator = [&rules](char c) {
    return c == '/' || (rules.backslashSeparates && c == '\\');
  };
  std::size_t end = path.size();
  while (end > 0 && isSeparator(path[end - 1])) {
    --end;
  }
  if (end == 0) {
    return {path.data(), 1};  // the root: "/", or "\\" on Windows
  }
  std::size_t begin = end;
  while (begin > 0 && !isSeparator(path[begin - 1])) {
    --begin;
  }
  std::string_view base(path.data() + begin, end - begin);
  const std::string_view extension = rules.programExtension;
  if (!extension.empty() && base.size() > extension.size()) {
    const std::string_view tail(base.data() + base.size() - extension.size(), extension.size());
    bool same = true;
    for (std::size_t i = 0; i < tail.size(); ++i) {
      const char c = tail[i];
      same = same && (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == extension[i];
    }
    if (same) {
      base.remove_suffix(extension.size());
    }
  }
  return base;
}

}  // namespace cmdline
