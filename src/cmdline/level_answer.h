// What every level of a run does alike, the application level and a command level: answer
// a usage error or a help request with the level's help screen, or run an action.
#pragma once

#include <string_view>

#include "cmdline/descriptors.h"
#include "cmdline/errors.h"

namespace cmdline {

class OptionSet;
struct RunContext;

// Whether a name of `option` reads true in `set` (optionBool). Each name is asked: a table
// with a help command of its own may declare an option under a name of the built-in help
// option.
bool anyNameReadsTrue(const OptionSet& set, const OptionDescriptor& option);

// What a level writes around a usage error: the rest is the same at every level.
struct UsageErrorTexts {
  std::string_view parseErrorPrefix;  // before a parse error's message
  std::string_view twoFormsEnd;       // after a normalisation error's message
};

// Whether a level has answered instead of going on, and with what.
struct LevelAnswer {
  bool answered;
  Result result;
};

// The answer of a level that cannot run its action: to a usage error, its message framed by
// `texts` (a parse error's followed by an empty line), then the level's help screen, and the
// error as the result; when a name of the help option reads true, the help screen and
// success. Not answered when the level goes on. The level's help screen is the
// application's, or that of the level's command.
LevelAnswer answerUsageOrHelp(const RunContext& context, const Result& usageError,
                              const UsageErrorTexts& texts);

// Calls `action` (invokeAction) and hands its result to the exit handling (applyExitStatus);
// returns the result.
Result runAction(CommandAction action, const RunContext& context);

}  // namespace cmdline
