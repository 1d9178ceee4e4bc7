// Command dispatch: reordering a command's arguments and running the command.
#pragma once

#include <array>
#include <cstddef>

#include "cmdline/descriptors.h"
#include "cmdline/errors.h"
#include "cmdline/heap.h"
#include "cmdline/option_set.h"

namespace cmdline {

struct RunContext;

// The tokens after a command word in the order the command's option set parses them, from
// reorderCommandArguments. Most command lines need no reordering and are viewed where they
// stand; a reordered list is held inline unless it is long.
class ReorderedTokens {
 public:
  ReorderedTokens(const ReorderedTokens&) = delete;
  ReorderedTokens& operator=(const ReorderedTokens&) = delete;

  Tokens tokens() const { return tokens_; }

 private:
  friend ReorderedTokens reorderCommandArguments(Tokens afterCommandWord);
  explicit ReorderedTokens(Tokens afterCommandWord);

  static constexpr std::size_t kInlineTokens = 64;

  std::array<const char*, kInlineTokens> inline_;
  HeapArray<const char*> heap_;
  Tokens tokens_;
};

// Moves the first run of option-like tokens (up to a "--") in front of the positional
// arguments that precede it, so options may follow positional arguments.
ReorderedTokens reorderCommandArguments(Tokens afterCommandWord);

// Runs `command` with the tokens after the command word in the parent's positionals.
Result runCommand(const CommandDescriptor& command, const RunContext& parentContext);

}  // namespace cmdline
