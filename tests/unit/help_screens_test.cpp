#include "cmdline/help_screens.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "cmdline/output_stream.h"
#include "cmdline/run.h"
#include "cmdline/run_context.h"
#include "memory_output_stream.h"

namespace cmdline {
namespace {

// Records each write; refuses every write from the `refused`th on.
class RecordingStream final : public OutputStream {
 public:
  explicit RecordingStream(std::size_t refused = static_cast<std::size_t>(-1))
      : refused_(refused) {}
  std::vector<std::string> writes;

 private:
  std::optional<WriteError> writeAll(std::string_view text) override {
    if (writes.size() >= refused_) {
      return WriteError{"write", "test", ENOSPC};
    }
    writes.emplace_back(text);
    return std::nullopt;
  }

  std::size_t refused_;
};

// The command line of every screen, and of a usage error followed by a screen.
const std::vector<std::vector<std::string_view>> kScreenCommandLines = {
    {"--help"},       {"help", "build"}, {"help", "list"},      {"help", "fetch"},
    {"help", "help"}, {"help", ""},      {"build", "--nosuch"}, {"-x"},
};

std::vector<std::string> writesOf(std::string_view invocationName,
                                  const std::vector<std::string_view>& arguments,
                                  RecordingStream& output, MemoryOutputStream& errors) {
  std::vector<std::string> argv{std::string(invocationName)};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<const char*> tokens;
  for (const std::string& argument : argv) {
    tokens.push_back(argument.c_str());
  }
  runApplication(brickwise::application(), tokens, output, errors);
  return output.writes;
}

// A line of a command or option list, which held a TAB in the screen text.
bool isListLine(std::string_view line) {
  return line.starts_with("     ") || line.starts_with("   -");
}

// Each line that held no TAB ends a write, which holds the list lines before it.
std::vector<std::string> writesByTheRules(std::string_view screen) {
  std::vector<std::string> writes;
  std::string held;
  while (!screen.empty()) {
    const std::size_t end = screen.find('\n') + 1;
    held += screen.substr(0, end);
    if (!isListLine(screen.substr(0, end))) {
      writes.push_back(held);
      held.clear();
    }
    screen.remove_prefix(end);
  }
  return writes;
}

std::string joined(const std::vector<std::string>& writes) {
  std::string text;
  for (const std::string& write : writes) {
    text += write;
  }
  return text;
}

TEST(HelpScreens, WriteEachRunOfListLinesWithTheLineThatEndsIt) {
  for (const auto& arguments : kScreenCommandLines) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    RecordingStream output;
    MemoryOutputStream errors;
    const std::vector<std::string> writes = writesOf("brickwise", arguments, output, errors);
    ASSERT_FALSE(writes.empty());
    // A usage error comes first, in a write of its own.
    const bool usageError = writes.front().find("Incorrect Usage") != std::string::npos ||
                            writes.front().find("flag provided") != std::string::npos;
    const std::vector<std::string> screen(writes.begin() + (usageError ? 1 : 0), writes.end());
    EXPECT_EQ(screen, writesByTheRules(joined(screen)));
    EXPECT_EQ(errors.text(), "");
  }
}

// Names that put TABs, line ends, wide characters or much text into the screens.
const std::vector<std::string> kInvocationNames = {
    "brickwise",
    "/usr/local/bin/mkproj",
    "/opt/na\tme",
    "a\tb\tc",
    "x\t",
    "\xc3\xbc\tx",
    "na\nme",
    "\t\n\t",
    "\xff\t",
    std::string(3000, 'n'),
    std::string(3000, '\t'),
};

constexpr std::string_view kReport =
    "CLI TEMPLATE ERROR: WriteError{Op: \"write\", Stream: \"test\", Err: ENOSPC (No space left "
    "on device)}\n";

// A refused write ends the screen: the output is the writes before it, and the debug
// variable has it reported once, unless it was the write of the lines still held when the
// screen ended.
TEST(HelpScreens, StopAtTheFirstRefusedWriteAndReportItWhenAsked) {
  setenv(kErrorDebugVariable, "1", 1);
  for (const std::string& name : kInvocationNames) {
    for (const auto& arguments : kScreenCommandLines) {
      SCOPED_TRACE(testing::PrintToString(name.substr(0, 20)) + " " +
                   testing::PrintToString(arguments));
      RecordingStream unlimited;
      MemoryOutputStream unlimitedErrors;
      const std::vector<std::string> all = writesOf(name, arguments, unlimited, unlimitedErrors);
      ASSERT_EQ(unlimitedErrors.text(), "");
      for (std::size_t refused = 0; refused < all.size(); ++refused) {
        RecordingStream output(refused);
        MemoryOutputStream errors;
        const std::vector<std::string> writes = writesOf(name, arguments, output, errors);
        EXPECT_EQ(writes, std::vector<std::string>(all.begin(), all.begin() + refused));
        if (refused + 1 < all.size()) {
          EXPECT_EQ(errors.text(), kReport);
        } else {
          EXPECT_TRUE(errors.text().empty() || errors.text() == kReport);
        }
      }
    }
  }
  unsetenv(kErrorDebugVariable);
}

TEST(HelpScreens, ReportNoFailureOfTheLinesHeldAtTheEnd) {
  setenv(kErrorDebugVariable, "1", 1);
  const struct {
    std::string_view name;
    std::vector<std::string_view> arguments;
    std::string_view errors;
  } cases[] = {
      {"brickwise", {"help", "help"}, kReport},
      // The usage line holds the TAB of the name: the screen ends with it held.
      {"x\t", {"help", "help"}, ""},
      {"brickwise", {"--help"}, kReport},
  };
  for (const auto& [name, arguments, expectedErrors] : cases) {
    RecordingStream unlimited;
    MemoryOutputStream unlimitedErrors;
    const std::size_t writeCount = writesOf(name, arguments, unlimited, unlimitedErrors).size();
    RecordingStream output(writeCount - 1);
    MemoryOutputStream errors;
    writesOf(name, arguments, output, errors);
    EXPECT_EQ(errors.text(), expectedErrors) << name;
  }
  unsetenv(kErrorDebugVariable);
}

}  // namespace
}  // namespace cmdline
