/*
 * Picks the help screen from the level's positionals; an empty first argument counts as a topic,
 * giving the command overview.
 */
#include "cmdline/help_command.h"

#include "cmdline/help_screens.h"
#include "cmdline/option_set.h"
#include "cmdline/run_context.h"

namespace cmdline {

Result helpTopicAction(const RunContext& context) {
  if (!hasPositionals(context.optionSet)) {
    return showAppHelp(context);
  }
  return showCommandHelp(context, firstPositional(context.optionSet));
}

}  // namespace cmdline
