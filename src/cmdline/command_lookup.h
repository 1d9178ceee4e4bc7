// Which command answers to a word.
#pragma once

#include <string_view>

#include "cmdline/descriptors.h"

namespace cmdline {

// A command answers to its name and to each of its aliases, exactly and case-sensitively.
constexpr bool answersTo(const CommandDescriptor& command, std::string_view word) {
  if (command.name == word) {
    return true;
  }
  for (std::string_view alias : command.aliases) {
    if (alias == word) {
      return true;
    }
  }
  return false;
}

// The first command of `commands`, in order, that answers to `word`; none for an empty word.
template <class Commands>
constexpr const CommandDescriptor* findCommand(const Commands& commands, std::string_view word) {
  if (word.empty()) {
    return nullptr;
  }
  for (const CommandDescriptor& command : commands) {
    if (answersTo(command, word)) {
      return &command;
    }
  }
  return nullptr;
}

}  // namespace cmdline
