// The table check: what the layer cannot serve is refused, for tables built at run time by
// the same function that checks the program's table when it is compiled.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cmdline/table_check.h"

namespace cmdline {
namespace {

// One table and the problem it must raise. With `problem` empty the table has to pass, and
// problemName is not compared.
struct TableCase {
  std::string_view name;
  std::vector<OptionDescriptor> globalOptions;
  std::vector<OptionDescriptor> commandOptions;
  std::vector<std::string_view> commandAliases;
  std::optional<TableProblemKind> problem;
  std::string_view problemName{};
};

// The descriptors only view the vectors of `c` and the local array, so both must live until
// checkTable returns. The second command, stop, is there for an alias of the first to clash with.
std::optional<TableProblem> checkCase(const TableCase& c) {
  const CommandDescriptor commands[] = {
      {.name = "run", .aliases = c.commandAliases, .options = c.commandOptions},
      {.name = "stop"},
  };
  const AppDescriptor app{.name = "app", .options = c.globalOptions, .commands = commands};
  return checkTable(app);
}

// Splits the names at run time, so a text such as "verbose, " yields an empty second name for the
// check to find.
OptionDescriptor flag(std::string_view names) {
  return {.kind = OptionKind::kBoolean, .names = splitOptionNames(names)};
}

TEST(CheckTable, RefusesWhatTheLayerCannotServe) {
  // All seventeen share the name x, yet the row expects kTooManyOptions: the number of options is
  // reported ahead of the repeated name.
  const std::vector<OptionDescriptor> seventeen(17, flag("x"));
  const TableCase cases[] = {
      {"sound", {flag("verbose, V")}, {flag("force, f"), flag("help2")}, {"r"}, std::nullopt},
      {"declared built-in is not added twice", {kHelpOption}, {}, {}, std::nullopt},
      {"empty option name", {flag("verbose, ")}, {}, {}, TableProblemKind::kEmptyName, ""},
      {"empty alias", {}, {}, {""}, TableProblemKind::kEmptyName, ""},
      {"one option's name twice",
       {},
       {flag("a, b, a")},
       {},
       TableProblemKind::kOptionNameGivenTwice,
       "a"},
      {"two options share a name",
       {flag("all, a"), flag("any, a")},
       {},
       {},
       TableProblemKind::kOptionNameGivenTwice,
       "a"},
      {"a global option takes the version option's name",
       {flag("v")},
       {},
       {},
       TableProblemKind::kOptionNameGivenTwice,
       "v"},
      {"a command option takes the help option's name",
       {},
       {flag("hide, h")},
       {},
       TableProblemKind::kOptionNameGivenTwice,
       "h"},
      {"an alias is another command's name",
       {},
       {},
       {"stop"},
       TableProblemKind::kCommandNameGivenTwice,
       "stop"},
      {"an alias is the built-in help command's alias",
       {},
       {},
       {"h"},
       TableProblemKind::kCommandNameGivenTwice,
       "h"},
      {"too many names",
       {flag("a, b, c, d, e")},
       {},
       {},
       TableProblemKind::kTooManyOptionNames,
       "a"},
      {"too many options", {}, seventeen, {}, TableProblemKind::kTooManyOptions, ""},
  };
  // The built-ins take part in the check: the row with flag("v") declares a single option and
  // still clashes, because the version option already has that name. Declaring kHelpOption itself
  // is no clash.
  for (const TableCase& c : cases) {
    const std::optional<TableProblem> problem = checkCase(c);
    // Must be an ASSERT: it ends the test when only one side has a value, so `*c.problem` below is
    // read only when it holds one.
    ASSERT_EQ(problem.has_value(), c.problem.has_value()) << c.name;
    if (problem) {
      EXPECT_EQ(problem->kind, *c.problem) << c.name;
      EXPECT_EQ(problem->name, c.problemName) << c.name;
    }
  }
}

}  // namespace
}  // namespace cmdline
