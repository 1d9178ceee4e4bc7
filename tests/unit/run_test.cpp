/*
 * Compile-time assertions pin which built-in commands and options join a command table, and the
 * tests then run command lines against the small table of test_table.h. The helper `run` passes a
 * table through servedApplication, collects both streams in memory and turns the Result into an
 * exit status. The refused-write test repeats those steps itself, because it needs an output
 * stream with limited room. Actions leave what they saw in the global test_table::lastAction,
 * which outlives a run, so a test that reads it has to clear it first.
 */
#include "cmdline/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdline/application.h"
#include "cmdline/arguments.h"
#include "cmdline/help_command.h"
#include "memory_output_stream.h"
#include "test_table.h"

namespace cmdline {
namespace {

using test_table::kApp;

// The built-ins stand beside the table's own entries; the table itself is untouched.
static_assert(servedApplication(kApp).commands.size() == 3);
// Comparing addresses, not contents, shows that the list yields the built-in object itself, after
// the table's own two commands.
static_assert(&servedApplication(kApp).commands[2] == &kHelpCommand);
static_assert(applicationOptions(kApp).size() == 3);
static_assert(&applicationOptions(kApp)[1] == &kHelpOption);
static_assert(&applicationOptions(kApp)[2] == &kVersionOption);
// `make` has two options of its own, out and force, so one is added here, against two at
// application level.
static_assert(commandOptions(kApp.commands[0]).size() == 3);
static_assert(kApp.commands.size() == 2 && kApp.options.size() == 1);

// A table whose own command answers to "help" keeps it: no built-in help command, and no
// help option either; the version option is still added.
constexpr std::string_view kAssistAliases[] = {"help"};
constexpr CommandDescriptor kAssistCommands[] = {{.name = "assist", .aliases = kAssistAliases}};
constexpr AppDescriptor kAssistApp{.name = "assisted", .commands = kAssistCommands};
static_assert(servedApplication(kAssistApp).commands.size() == 1);
static_assert(applicationOptions(kAssistApp).size() == 1);
static_assert(&applicationOptions(kAssistApp)[0] == &kVersionOption);

struct RunOutcome {
  MemoryOutputStream output;
  MemoryOutputStream errors;
  Result result;
  int status = -1;
};

// The first argument is the program's name. The refused-write flag is fixed to false, so the
// status reflects the Result alone.
RunOutcome run(const AppDescriptor& app, std::vector<const char*> arguments) {
  RunOutcome outcome;
  outcome.result =
      runApplication(servedApplication(app), arguments, outcome.output, outcome.errors);
  outcome.status = exitStatusFor(outcome.result, false);
  return outcome;
}

TEST(RunApplication, UnknownTopicWritesTheMessageAndReturnsItsStatus) {
  // `help` is found as a command because `run` adds the built-ins; kApp itself lists just make and
  // break.
  const RunOutcome outcome = run(kApp, {"tool", "help", "nosuch"});
  EXPECT_EQ(outcome.status, kExitUnknownHelpTopic);
  EXPECT_EQ(outcome.errors.text(), "No help topic for 'nosuch'\n");
  EXPECT_EQ(outcome.output.text(), "");
  // A word that names no command is a help topic too, through the default action.
  EXPECT_EQ(run(kApp, {"tool", "nosuch"}).errors.text(), "No help topic for 'nosuch'\n");
}

TEST(RunApplication, EachOutcomeMapsToItsStatus) {
  EXPECT_EQ(run(kApp, {"tool", "-x"}).status, kExitUsageError);
  // -V and --verbose name one option, and giving it twice is a usage error, as with -f and --force
  // below. A single -f succeeds, so it is the repetition that is refused.
  EXPECT_EQ(run(kApp, {"tool", "-V", "--verbose"}).status, kExitUsageError);
  EXPECT_EQ(run(kApp, {"tool", "make", "--nosuch"}).status, kExitUsageError);
  EXPECT_EQ(run(kApp, {"tool", "make", "-f", "--force"}).status, kExitUsageError);
  EXPECT_EQ(run(kApp, {"tool", "make", "-f"}).status, kExitSuccess);
  EXPECT_EQ(run(kApp, {"tool", "--version"}).output.text(), "tool version 1.0\n");
  // An action's own failure is a failure, and writes nothing of its own.
  const RunOutcome broken = run(kApp, {"tool", "break"});
  EXPECT_EQ(broken.status, kExitFailure);
  EXPECT_EQ(broken.errors.text(), "");
}

TEST(RunApplication, ARefusedWriteTurnsOnlySuccessIntoStatusOne) {
  const auto statusWithRoomFor = [](std::size_t limit, std::vector<const char*> arguments) {
    MemoryOutputStream output(limit);
    MemoryOutputStream errors;
    const Result result = runApplication(servedApplication(kApp), arguments, output, errors);
    return exitStatusFor(result, output.anyWriteRefused() || errors.anyWriteRefused());
  };
  // The action writes "made", four characters: room for 4 takes it, room for 3 refuses it and
  // success becomes failure. An error keeps its own status whatever the room.
  EXPECT_EQ(statusWithRoomFor(4, {"tool", "make"}), kExitSuccess);
  EXPECT_EQ(statusWithRoomFor(3, {"tool", "make"}), kExitFailure);
  EXPECT_EQ(statusWithRoomFor(4, {"tool", "--help"}), kExitFailure);
  EXPECT_EQ(statusWithRoomFor(4, {"tool", "-x"}), kExitUsageError);
  EXPECT_EQ(statusWithRoomFor(0, {"tool", "help", "nosuch"}), kExitUnknownHelpTopic);
}

TEST(RunApplication, ActionsSeeTheirLevelAndItsParent) {
  // Without this reset, a record left by an earlier test could satisfy the checks below.
  test_table::lastAction = {};
  // -V stands before the command and belongs to the application level; `m` is the alias of make.
  // The -f after the plain word x must still be read as an option.
  const RunOutcome outcome = run(kApp, {"tool", "-V", "m", "x", "-f"});
  EXPECT_EQ(outcome.status, kExitSuccess);
  EXPECT_EQ(outcome.output.text(), "made");
  // The pointer is compared with null and not followed; the two flags were copied out while the
  // action ran.
  ASSERT_NE(test_table::lastAction.context, nullptr);
  EXPECT_TRUE(test_table::lastAction.force);
  EXPECT_TRUE(test_table::lastAction.verboseOutside);
}

TEST(ArgumentsOrFallback, AnEmptyVectorBecomesTheFallback) {
  static constexpr const char* kFallback[] = {"tool"};
  // Equal addresses show that the tokens view the array passed in, so that array must outlive
  // them. The same holds for argv below, whose empty string still counts as an argument.
  EXPECT_EQ(argumentsOrFallback(0, nullptr, kFallback).data(), kFallback);
  const char* argv[] = {"./x", "", "-f"};
  const Tokens arguments = argumentsOrFallback(3, argv, kFallback);
  EXPECT_EQ(arguments.data(), argv);
  EXPECT_EQ(arguments.size(), 3u);
}

TEST(RunApplication, AnEmptyArgumentVectorRunsWithTheHelpNameDot) {
  // With no program name at all the help shows ".", the same name baseName gives an empty path.
  const RunOutcome outcome = run(kApp, {});
  EXPECT_NE(outcome.output.text().find("\n   . [global options]"), std::string::npos);
  EXPECT_EQ(outcome.status, kExitSuccess);
}

}  // namespace
}  // namespace cmdline
