#include "cmdline/dispatch.h"

#include <algorithm>

#include "cmdline/application.h"
#include "cmdline/help_screens.h"
#include "cmdline/run_context.h"

namespace cmdline {
namespace {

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

  if (usageError) {
    const bool twoForms = usageError->kind == ErrorKind::kTwoFormsOfFlag;
    writeErrorLine(context.output(), twoForms ? "" : "Incorrect Usage: ", *usageError, "\n\n");
    showCommandHelp(context, command.name);
    return usageError;
  }
  // The table check keeps the help option's names to it, and all its names read its value.
  if (optionBool(optionSet, kHelpOption.names.front())) {
    showCommandHelp(context, command.name);
    return std::nullopt;
  }
  Result result = invokeAction(command.action, context);
  applyExitStatus(result, context.invocation.errors);
  return result;
}

Result helpTopicAction(const RunContext& context) {
  if (!hasPositionals(context.optionSet)) {
    return showAppHelp(context);
  }
  return showCommandHelp(context, firstPositional(context.optionSet));
}

}  // namespace cmdline
