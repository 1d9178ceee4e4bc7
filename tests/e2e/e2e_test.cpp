// Runs every row of the case table against the real program and compares stdout, stderr and
// the exit status byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ostream>
#include <regex>

#include "cases.h"
#include "program_under_test.h"

namespace e2e {

// gtest prints a failing parameter with this.
void PrintTo(const Case& row, std::ostream* os) {
  *os << row.name << ":";
  if (row.argv.empty()) {
    *os << " (argc 0)";
  }
  for (const std::string& argument : row.argv) {
    *os << " " << escaped(argument);
  }
}

namespace {

// Links the two halves of the argc probe: kernelPassesEmptyArgv puts it in its child's
// environment, and main looks for it before anything else.
constexpr const char* kArgcProbeVariable = "E2E_ARGC_PROBE";

// The row's env is handed over as it stands, with nothing added, so a variable that a run depends
// on has to be in the row.
ChildProcess childProcessFor(const Case& row) {
  const std::string program = programUnderTest();
  return throughEmulator({.program = program,
                          .argv = row.argv,
                          .environment = row.env,
                          .stdoutSink = row.stdoutSink,
                          .stderrSink = row.stderrSink,
                          .fileSizeLimit = row.fileSizeLimit});
}

// Linux 5.18 and later give a program started with an empty argument vector the vector
// {""}; argc 0 can only be seen on kernels that pass it through. This binary, started
// with the probe variable, reports which.
bool kernelPassesEmptyArgv() {
  // The static is initialised by the first call, so the probe process is started at most once per
  // test process and later callers reuse the answer.
  static const bool passes = [] {
    char self[PATH_MAX];
    // readlink writes no terminating NUL, so the returned length is the only mark of where the
    // path ends.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
      return false;
    }
    ChildProcess probe{.program = std::string(self, static_cast<std::size_t>(length)),
                       .argv = {},
                       .environment = {std::string(kArgcProbeVariable) + "=1"}};
    const RunResult result = runProcess(probe, runTimeout());
    // A probe with no outcome, or with any ending but exit status 0, counts as a kernel that does
    // not pass the vector through, which makes the row skip rather than fail.
    return result.outcome && result.outcome->termination == Termination{true, 0};
  }();
  return passes;
}

// Adds to PrintTo's line what else is needed to repeat the run by hand: the environment entries
// and the file size limit.
std::string commandLine(const Case& row) {
  std::ostringstream text;
  PrintTo(row, &text);
  for (const std::string& entry : row.env) {
    text << "\n  env " << escaped(entry);
  }
  if (row.fileSizeLimit) {
    text << "\n  file size limit " << *row.fileSizeLimit;
  }
  return text.str();
}

// The ASSERT returns from this helper only, not from the test that called it. After an unreadable
// golden file for stdout, the caller still goes on to check stderr and the exit status.
void expectStream(const char* stream, const Text& expected, const std::string& actual) {
  const Text::Resolved resolved = expected.resolve();
  ASSERT_TRUE(resolved.text) << resolved.failure;
  // The raw bytes decide the result; escaping and the line diff are only for the message, and are
  // not computed for a matching stream.
  if (*resolved.text == actual) {
    return;
  }
  ADD_FAILURE() << stream << " differs from " << expected.describe() << " (expected "
                << resolved.text->size() << " bytes, got " << actual.size()
                << "; - expected, + actual):\n"
                << lineDiff(*resolved.text, actual);
}

// regex_match needs the pattern to cover the whole stream. In ECMAScript "." does not match a line
// end, so a pattern for a message that ends in a newline must spell out that "\n".
void expectStreamMatches(const char* stream, std::string_view pattern, const std::string& actual) {
  const std::regex re{std::string(pattern), std::regex::ECMAScript};
  EXPECT_TRUE(std::regex_match(actual, re))
      << stream << " does not match " << escaped(pattern) << "\n  got " << escaped(actual);
}

class CommandLine : public testing::TestWithParam<Case> {};

TEST_P(CommandLine, WritesExactlyWhatIsExpected) {
  const Case& row = GetParam();
  SCOPED_TRACE(commandLine(row));
  // Short-circuiting keeps the probe from being started for rows that have an argument vector.
  if (row.argv.empty() && !kernelPassesEmptyArgv()) {
    GTEST_SKIP() << "this kernel turns an empty argument vector into {\"\"}";
  }
  if (row.argv.empty() && !emulator().empty()) {
    GTEST_SKIP() << "an emulator cannot start a program with an empty argument vector";
  }
  if (!row.notOnWindows.empty() && programUnderTestIsForWindows()) {
    GTEST_SKIP() << "cannot hold on Windows: " << row.notOnWindows;
  }
  // Checked before the run, so that a contradictory row is reported as such and not as a
  // difference in output. Text::empty looks at pieces, not bytes: a reference to an empty golden
  // file still counts as expected text here.
  ASSERT_TRUE(isCaptured(row.stdoutSink) || row.out.empty())
      << "the row expects stdout text but does not capture stdout";
  ASSERT_TRUE(isCaptured(row.stderrSink) || (row.err.empty() && row.errMatches.empty()))
      << "the row expects stderr text but does not capture stderr";

  const RunResult result = runProcess(childProcessFor(row), runTimeout());
  ASSERT_TRUE(result.outcome) << result.failure;
  const Outcome& outcome = *result.outcome;

  expectStream("stdout", row.out, outcome.out);
  if (row.errMatches.empty()) {
    expectStream("stderr", row.err, outcome.err);
  } else {
    expectStreamMatches("stderr", row.errMatches, outcome.err);
  }
  // The first member says that the process exited by itself, so death by a signal does not pass
  // even if its number equals the row's status.
  const Termination expected{true, row.status};
  if (!(outcome.termination == expected)) {
    ADD_FAILURE() << "expected " << describe(expected) << ", got " << describe(outcome.termination);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, CommandLine, testing::ValuesIn(allCases().begin(), allCases().end()),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace e2e

int main(int argc, char** argv) {
  // Must stay ahead of InitGoogleTest and RUN_ALL_TESTS: the probe child is this same binary, and
  // its exit status is its whole answer, 0 for argc 0 and 1 otherwise.
  if (std::getenv(e2e::kArgcProbeVariable) != nullptr) {
    return argc == 0 ? 0 : 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
