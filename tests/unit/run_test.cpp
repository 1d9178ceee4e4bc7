#include "cmdline/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_table.h"

namespace cmdline {
namespace {

// Runs the program's table with in-memory streams and an exit hook that records the status.
class InMemoryRun : public testing::Test {
 protected:
  void SetUp() override {
    savedExit_ = exitFunction;
    savedError_ = errorStream;
    exitStatus_ = -1;
    exitFunction = [](int status) { exitStatus_ = status; };
    errorStream = &errors_;
    app_ = newAppDescriptor("/usr/local/bin/mkproj");
    brickwise::describeApplication(app_);
    app_.output = &output_;
  }
  void TearDown() override {
    exitFunction = savedExit_;
    errorStream = savedError_;
  }

  Result run(std::vector<std::string_view> arguments) {
    arguments_ = std::move(arguments);
    output_.clear();
    errors_.clear();
    return runApplication(app_, arguments_);
  }
  // What the entry point would end the process with.
  int status(const Result& result) const {
    return exitStatusFor(result, output_.anyWriteRefused() || errors_.anyWriteRefused());
  }

  static inline int exitStatus_ = -1;
  AppDescriptor app_;
  MemoryOutputStream output_;
  MemoryOutputStream errors_;
  std::vector<std::string_view> arguments_;

 private:
  ExitFunction savedExit_ = nullptr;
  OutputStream* savedError_ = nullptr;
};

TEST_F(InMemoryRun, CompletesTheDescriptorOnlyOnce) {
  EXPECT_FALSE(run({"mkproj", "build"}).has_value());
  EXPECT_FALSE(run({"mkproj", "list"}).has_value());
  ASSERT_EQ(app_.commands.size(), 4u);
  EXPECT_EQ(app_.commands[3].name, "help");
  ASSERT_EQ(app_.options.size(), 3u);
  EXPECT_EQ(app_.options[1], builtinHelpOption());
  EXPECT_EQ(app_.options[2], builtinVersionOption());
  EXPECT_EQ(app_.commands[0].helpName, "mkproj build");
  EXPECT_EQ(app_.commands[3].helpName, "mkproj help");
  EXPECT_EQ(output_.text(), "List.");
}

TEST_F(InMemoryRun, KeepsAnAppsOwnHelpCommand) {
  app_.commands.push_back(CommandDescriptor{.name = "assist", .aliases = {"help"}});
  completeDescriptor(app_);
  EXPECT_EQ(app_.commands.size(), 4u);
  EXPECT_EQ(app_.options.size(), 2u);  // no help option either, only the version option
}

TEST_F(InMemoryRun, UnknownTopicWritesTheMessageAndCallsTheExitHook) {
  const Result result = run({"mkproj", "help", "nosuch"});
  EXPECT_EQ(exitStatus_, 3);
  EXPECT_EQ(errors_.text(), "No help topic for 'nosuch'\n");
  EXPECT_EQ(output_.text(), "");
  // The hook returned, so the error comes back as the run's result.
  ASSERT_TRUE(isExitCodeError(result));
  EXPECT_EQ(status(result), 3);
}

TEST_F(InMemoryRun, UsageErrorsMapToStatusTwoAtBothLevels) {
  EXPECT_EQ(status(run({"mkproj", "-x"})), 2);
  EXPECT_EQ(status(run({"mkproj", "-V", "--verbose"})), 2);
  EXPECT_EQ(status(run({"mkproj", "build", "--nosuch"})), 2);
  EXPECT_EQ(status(run({"mkproj", "fetch", "-u", "--update"})), 2);
  EXPECT_EQ(status(run({"mkproj", "build", "-f"})), 0);
  EXPECT_EQ(exitStatus_, -1);
}

TEST_F(InMemoryRun, ARefusedWriteTurnsOnlySuccessIntoStatusOne) {
  const auto statusWithRoomFor = [this](std::size_t limit, std::vector<std::string_view> line) {
    output_ = MemoryOutputStream(limit);
    return status(run(std::move(line)));
  };
  EXPECT_EQ(statusWithRoomFor(6, {"mkproj", "build"}), 0);
  EXPECT_EQ(statusWithRoomFor(5, {"mkproj", "build"}), 1);
  EXPECT_EQ(statusWithRoomFor(4, {"mkproj", "--help"}), 1);
  EXPECT_EQ(statusWithRoomFor(4, {"mkproj", "-x"}), 2);
  EXPECT_EQ(statusWithRoomFor(0, {"mkproj", "help", "nosuch"}), 3);
}

TEST_F(InMemoryRun, AnActionsOwnErrorIsStatusOne) {
  app_.commands[1].action = [](const RunContext&) -> Result {
    return Error{ErrorKind::kAction, "no cache"};
  };
  EXPECT_EQ(status(run({"mkproj", "list"})), 1);
  EXPECT_EQ(output_.text(), "");
  EXPECT_EQ(errors_.text(), "");
}

TEST_F(InMemoryRun, CommandActionsSeeTheirLevelAndItsParent) {
  const RunContext* seen = nullptr;
  bool force = false;
  bool verbose = false;
  app_.commands[0].action = [&](const RunContext& context) -> Result {
    seen = &context;
    force = optionBool(context.optionSet, "force");
    verbose = outerOptionBool(context.optionSetChain(), "V");
    return std::nullopt;
  };
  EXPECT_FALSE(run({"mkproj", "-V", "b", "x", "-f"}).has_value());
  ASSERT_NE(seen, nullptr);
  EXPECT_TRUE(force);
  EXPECT_TRUE(verbose);
}

TEST(ProcessArguments, AnEmptyVectorGetsTheFallbackName) {
  EXPECT_EQ(processArguments(0, nullptr, "brickwise"), std::vector<std::string_view>{"brickwise"});
  const char* argv[] = {"./x", "", "-f"};
  EXPECT_EQ(processArguments(3, argv, "brickwise"),
            (std::vector<std::string_view>{"./x", "", "-f"}));
}

TEST(NewAppDescriptor, HelpNameIsTheInvocationsBaseName) {
  EXPECT_EQ(newAppDescriptor("/usr/local/bin/brickwise").helpName, "brickwise");
  EXPECT_EQ(newAppDescriptor("./mk/").helpName, "mk");
  EXPECT_EQ(newAppDescriptor("///").helpName, "/");
  EXPECT_EQ(newAppDescriptor("").helpName, ".");
}

}  // namespace
}  // namespace cmdline
