// The real program started with argument vectors too large for the case table: 150,000
// arguments, one argument as long as the kernel allows; and with an empty vector, whose
// outcome depends on the kernel.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "expected_text.h"
#include "process.h"

#ifndef BRICKWISE_BINARY
#error "BRICKWISE_BINARY must name the program under test"
#endif

namespace e2e {
namespace {

constexpr std::chrono::milliseconds kTimeout{30000};

// Only the outcome is compared: a failure message repeating a 128 KiB argument or
// 150,000 of them would bury the difference.
void expectRun(std::vector<std::string> argv, const Text& out, const Text& err, int status) {
  const RunResult result =
      runProcess({.program = BRICKWISE_BINARY, .argv = std::move(argv)}, kTimeout);
  ASSERT_TRUE(result.outcome) << result.failure;
  const Text::Resolved expectedOut = out.resolve();
  const Text::Resolved expectedErr = err.resolve();
  ASSERT_TRUE(expectedOut.text && expectedErr.text);
  EXPECT_TRUE(result.outcome->out == *expectedOut.text)
      << "stdout differs from " << out.describe() << ":\n"
      << lineDiff(*expectedOut.text, result.outcome->out).substr(0, 2000);
  EXPECT_TRUE(result.outcome->err == *expectedErr.text)
      << "stderr differs from " << err.describe() << ":\n"
      << lineDiff(*expectedErr.text, result.outcome->err).substr(0, 2000);
  EXPECT_EQ(describe(result.outcome->termination), describe(Termination{true, status}));
}

TEST(HostileEnvironment, EmptyArgumentVectorShowsTheApplicationHelp) {
  // Since Linux 5.18 execve turns an empty vector into one empty argument, whose base
  // name is "."; older kernels start the program with argc 0, which runs as "brickwise".
  const RunResult result = runProcess({.program = BRICKWISE_BINARY, .argv = {}}, kTimeout);
  ASSERT_TRUE(result.outcome) << result.failure;
  const std::string& out = result.outcome->out;
  EXPECT_TRUE(out == golden("brickwise/app.txt").resolve().text ||
              out == golden("dot/app.txt").resolve().text)
      << escaped(out);
  EXPECT_EQ(result.outcome->err, "");
  EXPECT_EQ(describe(result.outcome->termination), describe(Termination{true, 0}));
}

TEST(HostileEnvironment, ManyArguments) {
  constexpr std::size_t kCount = 150000;  // the whole vector, invocation name included
  const auto filled = [](std::vector<std::string> front, const std::string& filler) {
    front.resize(kCount, filler);
    return front;
  };
  expectRun(filled({"brickwise", "build"}, "a"), "Build.", "", 0);
  expectRun(filled({"brickwise", "build", "tmpl"}, "-f"), "Build.", "", 0);
  expectRun(filled({"brickwise"}, "a"), "", "No help topic for 'a'\n", 3);
}

TEST(HostileEnvironment, LongArgument) {
  // The kernel takes one argument of at most 128 KiB, its terminating NUL included.
  constexpr std::size_t kLength = 128 * 1024 - 1;
  expectRun({"brickwise", "build", "--config=" + std::string(kLength - 9, 'x')}, "Build.", "", 0);
  const std::string name(kLength - 2, 'x');
  expectRun({"brickwise", "--" + name},
            "Incorrect Usage. flag provided but not defined: -" + name + "\n\n" +
                golden("brickwise/app.txt"),
            "", 2);
  const std::string word(kLength, 'w');
  expectRun({"brickwise", word}, "", "No help topic for '" + word + "'\n", 3);
}

}  // namespace
}  // namespace e2e
