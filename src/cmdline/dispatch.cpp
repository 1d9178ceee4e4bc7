#include "cmdline/dispatch.h"

#include <algorithm>

#include "cmdline/application.h"
#include "cmdline/level_answer.h"
#include "cmdline/run_context.h"

namespace cmdline {
namespace {

constexpr UsageErrorTexts kCommandLevel{.parseErrorPrefix = "Incorrect Usage: ",
                                        .twoFormsEnd = "\n\n"};

// An option, a malformed one or a "--": what ends the arguments before the stretch.
bool isOptionLike(const char* token) {
  const TokenKind kind = classifyToken(token);
  return kind == TokenKind::kOption || kind == TokenKind::kTerminator;
}

bool isTerminator(const char* token) {
  return classifyToken(token) == TokenKind::kTerminator;
}

}  // namespace

ReorderedTokens::ReorderedTokens(Tokens tokens) : tokens_(tokens) {
  std::size_t firstOption = 0;
  while (firstOption < tokens.size() && !isOptionLike(tokens[firstOption])) {
    ++firstOption;
  }
  // No option-like token, one that starts the list, or a "--" before any: nothing moves.
  if (firstOption == 0 || firstOption == tokens.size() || isTerminator(tokens[firstOption])) {
    return;
  }
  std::size_t terminator = firstOption + 1;
  while (terminator < tokens.size() && !isTerminator(tokens[terminator])) {
    ++terminator;
  }
  const char** reordered = inline_.data();
  if (tokens.size() > kInlineTokens) {
    heap_ = HeapArray<const char*>(tokens.size());
    reordered = heap_.get();
  }
  // The stretch of options moves as a whole, so separate values stay with their options.
  const char* const* const input = tokens.data();
  const auto end = std::copy(input + firstOption, input + terminator, reordered);
  std::copy(input, input + firstOption, end);
  std::copy(input + terminator, input + tokens.size(), end + firstOption);
  tokens_ = Tokens(reordered, tokens.size());
}

ReorderedTokens reorderCommandArguments(Tokens afterCommandWord) {
  return ReorderedTokens(afterCommandWord);
}

Result runCommand(const CommandDescriptor& command, const RunContext& parentContext) {
  const ReorderedTokens parsed = reorderCommandArguments(positionalTail(parentContext.optionSet));
  OptionSet optionSet = buildOptionSet(commandOptions(command));
  const Result usageError = parseLevel(optionSet, parsed.tokens());
  const RunContext context{parentContext.invocation, &command, optionSet, &parentContext};

  if (LevelAnswer answer = answerUsageOrHelp(context, usageError, kCommandLevel); answer.answered) {
    return answer.result;
  }
  return runAction(command.action, context);
}

}  // namespace cmdline
