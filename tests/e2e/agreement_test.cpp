// With BRICKWISE_E2E_REFERENCE naming another build of the program, random command lines
// made of the case table's words must give the same bytes and statuses from both: the
// program under test (through the emulator, if any) and the reference, run directly.
// The Windows program is compared so with the Linux one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "cases.h"
#include "cmdline/help_screens.h"
#include "cmdline/text.h"
#include "program_under_test.h"

namespace e2e {
namespace {

constexpr int kCommandLines = 200;
constexpr unsigned kSeed = 20261220;

bool isUtf8(const std::string& text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const cmdline::DecodedChar decoded = cmdline::decodeUtf8At(text, pos);
    if (!decoded.valid) {
      return false;
    }
    pos += decoded.length;
  }
  return true;
}

TEST(Agreement, RandomCommandLinesGiveTheReferencesBytes) {
  const char* reference = std::getenv("BRICKWISE_E2E_REFERENCE");
  if (reference == nullptr || *reference == '\0') {
    GTEST_SKIP() << "BRICKWISE_E2E_REFERENCE names no program to compare with";
  }
  // The table's invocation names and arguments that any system can pass; no name with a
  // backslash, which separates folders on Windows alone.
  std::vector<std::string> names;
  std::vector<std::string> words;
  for (const Case& row : allCases()) {
    for (std::size_t i = 0; i < row.argv.size(); ++i) {
      if (isUtf8(row.argv[i]) && (i > 0 || row.argv[i].find('\\') == std::string::npos)) {
        (i == 0 ? names : words).push_back(row.argv[i]);
      }
    }
  }
  ASSERT_FALSE(names.empty() || words.empty());
  std::mt19937 random(kSeed);
  const auto pick = [&random](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  const std::string debug = std::string(cmdline::kErrorDebugVariable) + "=1";
  for (int line = 0; line < kCommandLines; ++line) {
    std::vector<std::string> argv = {pick(names)};
    const int count = std::uniform_int_distribution<int>(0, 4)(random);
    for (int i = 0; i < count; ++i) {
      argv.push_back(pick(words));
    }
    std::vector<std::string> environment;
    if (random() % 2 == 0) {
      environment.push_back(debug);
    }
    std::string shown;
    for (const std::string& argument : argv) {
      shown += " " + escaped(argument);
    }
    SCOPED_TRACE("command line" + shown);
    const RunResult tested = runProcess(
        throughEmulator({.program = programUnderTest(), .argv = argv, .environment = environment}),
        runTimeout());
    const RunResult expected =
        runProcess({.program = reference, .argv = argv, .environment = environment}, runTimeout());
    ASSERT_TRUE(tested.outcome) << tested.failure;
    ASSERT_TRUE(expected.outcome) << expected.failure;
    EXPECT_EQ(escaped(tested.outcome->out), escaped(expected.outcome->out));
    EXPECT_EQ(escaped(tested.outcome->err), escaped(expected.outcome->err));
    EXPECT_EQ(describe(tested.outcome->termination), describe(expected.outcome->termination));
  }
}

}  // namespace
}  // namespace e2e
