// The command table's invariants, checked once so that an edit cannot break the grammar.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/command_table.h"
#include "cmdline/option_set.h"
#include "cmdline/run.h"

namespace {

void expectUniqueNonEmptyNames(const std::vector<cmdline::OptionDescriptor>& options,
                               std::string_view level) {
  std::set<std::string_view> seen;
  for (const cmdline::OptionDescriptor& option : options) {
    for (std::string_view name : cmdline::splitOptionNames(option.name)) {
      EXPECT_FALSE(name.empty()) << level << ": " << option.name;
      EXPECT_TRUE(seen.insert(name).second) << level << ": duplicate option name " << name;
    }
  }
}

TEST(CommandTable, NamesAreNonEmptyAndUniqueWithinEachLevel) {
  cmdline::AppDescriptor app = cmdline::newAppDescriptor("brickwise");
  brickwise::describeApplication(app);
  cmdline::completeDescriptor(app);

  expectUniqueNonEmptyNames(app.options, "application");
  std::set<std::string_view> commandNames;
  for (const cmdline::CommandDescriptor& command : app.commands) {
    std::vector<cmdline::OptionDescriptor> options = command.options;
    options.push_back(cmdline::builtinHelpOption());  // every command run adds it
    expectUniqueNonEmptyNames(options, command.name);
    EXPECT_TRUE(commandNames.insert(command.name).second) << command.name;
    for (std::string_view alias : command.aliases) {
      EXPECT_FALSE(alias.empty()) << command.name;
      EXPECT_TRUE(commandNames.insert(alias).second) << "duplicate command name " << alias;
    }
  }
}

}  // namespace
