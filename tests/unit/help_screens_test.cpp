/*
 * Checks how help screens reach the output stream: which lines share a write, what a refused write
 * leaves behind and reports, and how TABs and line ends inside texts are laid out. writesOf runs
 * the whole application against a recording stream and hands back the separate writes, which the
 * tests compare as lists, so the division counts as well as the text. The failure tests first run
 * without a limit to learn the full list of writes, then run again with a limit. They set the
 * debug variable for the whole process and remove it at the end, so that later tests do not see
 * it.
 */
#include "cmdline/help_screens.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "cmdline/application.h"
#include "cmdline/help_command.h"
#include "cmdline/output_stream.h"
#include "cmdline/run.h"
#include "cmdline/run_context.h"
#include "environment.h"
#include "memory_output_stream.h"
#include "recording_stream.h"
#include "test_table.h"

namespace cmdline {
namespace {

// The command line of every screen, and of a usage error followed by a screen.
const std::vector<std::vector<std::string_view>> kScreenCommandLines = {
    {"--help"},       {"help", "build"}, {"help", "list"},      {"help", "fetch"},
    {"help", "help"}, {"help", ""},      {"build", "--nosuch"}, {"-x"},
};

// Runs the application with invocationName as the first token and returns a copy of the writes
// that output took. The result of the run itself is dropped; what went to errors is left for the
// caller to inspect.
std::vector<std::string> writesOf(std::string_view invocationName,
                                  const std::vector<std::string_view>& arguments,
                                  RecordingStream& output, MemoryOutputStream& errors,
                                  const Application& application = brickwise::application()) {
  std::vector<std::string> argv{std::string(invocationName)};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<const char*> tokens;
  // Pointers are taken only once argv is complete: growing it could move the strings and leave
  // earlier pointers dangling.
  for (const std::string& argument : argv) {
    tokens.push_back(argument.c_str());
  }
  runApplication(application, tokens, output, errors);
  return output.writes;
}

// A line of a command or option list, which held a TAB in the screen text.
bool isListLine(std::string_view line) {
  // Command lines start with five spaces, option lines with three and a dash. The line of three
  // spaces that ends some option lists matches neither, so it ends a write.
  return line.starts_with("     ") || line.starts_with("   -");
}

// Each line that held no TAB ends a write, which holds the list lines before it.
std::vector<std::string> writesByTheRules(std::string_view screen) {
  std::vector<std::string> writes;
  std::string held;
  while (!screen.empty()) {
    // The text has to end with a line end: without one, find gives npos, npos + 1 is 0, and the
    // loop would not advance.
    const std::size_t end = screen.find('\n') + 1;
    held += screen.substr(0, end);
    // "OPTIONS:\n   --x\n   \n" gives two writes: the heading alone, then the option line with the
    // blank one. Lines still held after the loop are not returned, so a screen ending in list
    // lines would not compare equal.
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
    // The expected side is built from the same text, so this checks where the writes are split,
    // not what they say.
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

// Compared with the whole error text, so a report written twice would not match.
constexpr std::string_view kReport =
    "CLI TEMPLATE ERROR: WriteError{Op: \"write\", Stream: \"test\", Err: ENOSPC (No space left "
    "on device)}\n";

// A refused write ends the screen: the output is the writes before it, and the debug
// variable has it reported once, unless it was the write of the lines still held when the
// screen ended.
TEST(HelpScreens, StopAtTheFirstRefusedWriteAndReportItWhenAsked) {
  setVariable(kErrorDebugVariable, "1");
  for (const std::string& name : kInvocationNames) {
    for (const auto& arguments : kScreenCommandLines) {
      SCOPED_TRACE(testing::PrintToString(name.substr(0, 20)) + " " +
                   testing::PrintToString(arguments));
      RecordingStream unlimited;
      MemoryOutputStream unlimitedErrors;
      const std::vector<std::string> all = writesOf(name, arguments, unlimited, unlimitedErrors);
      ASSERT_EQ(unlimitedErrors.text(), "");
      // The number is both how many writes are taken and the index of the one turned down. With
      // three writes in all, 0 and 1 must be reported, as 0 + 1 and 1 + 1 are below 3; for 2, the
      // last, silence passes too.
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
  unsetVariable(kErrorDebugVariable);
}

TEST(HelpScreens, ReportNoFailureOfTheLinesHeldAtTheEnd) {
  setVariable(kErrorDebugVariable, "1");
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
    // Takes all writes but the last: a screen of five writes gets a limit of four and has the
    // fifth refused.
    RecordingStream output(writeCount - 1);
    MemoryOutputStream errors;
    writesOf(name, arguments, output, errors);
    EXPECT_EQ(errors.text(), expectedErrors) << name;
  }
  unsetVariable(kErrorDebugVariable);
}

// A table whose texts hold TABs and line ends wherever a screen shows a text of the table.
constexpr OptionDescriptor kShapedGlobalOptions[] = {
    {.kind = OptionKind::kText,
     .names = "lo\tng, l",
     .usage = "a `fi\tle` here\tthere",
     .defaultValue = "d\te\nf"},
    {.kind = OptionKind::kBoolean, .names = "q", .usage = "one\ntwo"},
};
// Shown as "   --x  y  u  v  w": this three-character name gets two dashes, where the
// one-character q gets one.
constexpr OptionDescriptor kShapedMakeOptions[] = {
    {.kind = OptionKind::kBoolean, .names = "x\ty", .usage = "u\tv\tw"},
};
constexpr std::string_view kShapedMakeAliases[] = {"m\tn"};
// The usage line of the first command is composed from its name and argsUsage. The usageText of
// the second replaces that line, so "run  it" appears without the invocation name.
constexpr CommandDescriptor kShapedCommands[] = {
    {.name = "ma\tke",
     .aliases = kShapedMakeAliases,
     .usage = "makes\tthings\nand more",
     .argsUsage = "[a\tb]",
     .options = kShapedMakeOptions},
    {.name = "run", .usage = "r", .usageText = "run\tit\nnow"},
};
// The TAB keeps the first line held until the next one ends it, so both make one write: "   A  B
// <a\n@b>\n".
constexpr Author kShapedAuthors[] = {{"A\tB", "a\n@b"}};
constexpr AppDescriptor kShapedApp{
    .name = "to\tol",
    .usage = "does\tthings",
    .version = "1\n0",
    .authors = kShapedAuthors,
    .copyright = "(c)\t2026\n",
    .options = kShapedGlobalOptions,
    .commands = kShapedCommands,
};
// Serving adds what the table lacks: the screens list the help command, --help and --version, none
// of which kShapedApp declares.
constexpr Application kShapedApplication = servedApplication(kShapedApp);

// A TAB or line end in a table text or the invocation name ends a cell or a line there, as
// the screen's own do.
TEST(HelpScreens, LayOutTheTabsAndLineEndsOfTableTexts) {
  const struct {
    std::string_view name;
    std::vector<std::string_view> arguments;
    // A line without a TAB also ends the alignment of columns. "and more" cuts the command list in
    // two, so "ma" is followed by just two spaces, while "run" is padded to nine characters, the
    // seven of "help, h" plus two. The TAB and line end of a default value are escaped inside its
    // quotes and so end nothing.
    std::vector<std::string> writes;
  } cases[] = {
      {"x\ty",
       {"--help"},
       {
           "NAME:\n",
           "   to  ol - does  things\n\n",
           "USAGE:\n",
           "   x  y [global options] command [command options] [arguments...]\n\n",
           "VERSION:\n",
           "   1\n",
           "0\n",
           "\n",
           "AUTHOR:\n",
           "   A  B <a\n@b>\n",
           "\n",
           "COMMANDS:\n",
           "     ma  ke, m  n  makes  things\nand more\n",
           "     run      r\n     help, h  Shows a list of commands or help for one command\n\n",
           "GLOBAL OPTIONS:\n",
           "   --lo  ng fi  le, -l fi  le  a fi  le here  there (default: \"d\\te\\nf\")\n   -q    "
           "one\ntwo\n",
           "   --help, -h     show help\n   --version, -v  print the version\n\n",
           "COPYRIGHT:\n",
           "   (c)  2026\n\n",
       }},
      {"x\ty",
       {"help", "ma\tke"},
       {
           "NAME:\n",
           "   x  y ma  ke - makes  things\nand more\n",
           "\n",
           "USAGE:\n",
           "   x  y ma  ke [command options] [a  b]\n\n",
           "OPTIONS:\n",
           "   --x  y  u  v  w\n   \n",
       }},
      {"tool",
       {"help", "m\tn"},
       {
           "NAME:\n",
           "   tool ma  ke - makes  things\nand more\n",
           "\n",
           "USAGE:\n",
           "   tool ma  ke [command options] [a  b]\n\n",
           "OPTIONS:\n",
           "   --x  y  u  v  w\n   \n",
       }},
      {"x\ty",
       {"help", "run"},
       {"NAME:\n", "   x  y run - r\n\n", "USAGE:\n", "   run  it\nnow\n"}},
      {"x\ty",
       {"help", ""},
       {
           "NAME:\n",
           "   x  y - does  things\n\n",
           "USAGE:\n",
           "   x  y command [command options] [arguments...]\n\n",
           "COMMANDS:\n",
           "     ma  ke, m  n  makes  things\nand more\n",
           "     run      r\n     help, h  Shows a list of commands or help for one command\n\n",
           "OPTIONS:\n",
           "   --lo  ng fi  le, -l fi  le  a fi  le here  there (default: \"d\\te\\nf\")\n   -q    "
           "one\ntwo\n",
           "   --help, -h     show help\n   --version, -v  print the version\n   \n",
       }},
      {"x\ty",
       {"run", "--nosuch"},
       {
           "Incorrect Usage: flag provided but not defined: -nosuch\n\n",
           "NAME:\n",
           "   x  y run - r\n\n",
           "USAGE:\n",
           "   run  it\nnow\n",
       }},
  };
  for (const auto& [name, arguments, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    RecordingStream output;
    MemoryOutputStream errors;
    EXPECT_EQ(writesOf(name, arguments, output, errors, kShapedApplication), expected);
  }
}

}  // namespace
}  // namespace cmdline
