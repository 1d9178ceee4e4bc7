// The generator's quoting, read back by the real shells and man page formatters, and the
// model it builds from a command table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "brickwise_examples.h"
#include "cmdline/output_stream.h"
#include "cmdline/run.h"
#include "cmdline/table_check.h"
#include "command_model.h"
#include "hostile_table.h"
#include "memory_output_stream.h"
#include "shell_quoting.h"

namespace {

using cmdline::ValueKind;
using docgen_test::kHostileTexts;

// Runs `command` on a file holding `input` and returns its standard output.
std::string runOnFile(const std::string& command, const std::string& input) {
  // mkstemp overwrites the X characters with the name it picks, so the path must be a writable
  // array, not a pointer to a literal.
  char path[] = "/tmp/docgen_test_XXXXXX";
  const int fd = mkstemp(path);
  EXPECT_NE(fd, -1);
  close(fd);
  // The temporary stream is flushed and closed when this statement ends, so the command started
  // below reads a complete file.
  std::ofstream(path, std::ios::binary) << input;
  std::string output;
  // Standard error is folded into the output, so a warning breaks exact comparisons, such as those
  // with an empty string, instead of going unseen.
  if (FILE* pipe = popen((command + " " + path + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      output.append(buffer, n);
    }
    // A shell or formatter that is not installed also gives a nonzero status, so its test fails
    // rather than being skipped.
    EXPECT_EQ(pclose(pipe), 0) << command << " failed on:\n" << input << "\nwith:\n" << output;
  }
  std::remove(path);
  return output;
}

// Each text of the table followed by the record separator, as printing them all gives.
std::string expectedRecords() {
  std::string out;
  for (std::string_view text : kHostileTexts) {
    out += text;
    // Octal 036 occurs in none of the texts, while a line break occurs inside one and would be
    // ambiguous. The empty text still adds its separator, so losing that text would show.
    out += '\036';
  }
  return out;
}

std::string printingScript(std::string (*quote)(std::string_view)) {
  std::string script;
  for (std::string_view text : kHostileTexts) {
    // The doubled backslash leaves \036 for the shell's printf to turn into the separator byte.
    // The text is the argument of %s, not the format, so percent signs and backslashes in it must
    // come out unchanged.
    script += "printf '%s\\036' " + quote(text) + "\n";
  }
  return script;
}

TEST(ShellQuoting, BashReadsBackEveryText) {
  EXPECT_EQ(runOnFile("bash --norc", printingScript(docgen::shellQuote)), expectedRecords());
}

TEST(ShellQuoting, ZshReadsBackEveryText) {
  EXPECT_EQ(runOnFile("zsh -f", printingScript(docgen::shellQuote)), expectedRecords());
}

// Fish gets a quoting function of its own because a backslash inside its single quotes can escape
// a quote or another backslash, whereas bash and zsh take it literally there.
TEST(ShellQuoting, FishReadsBackEveryText) {
  EXPECT_EQ(runOnFile("fish --no-config", printingScript(docgen::fishQuote)), expectedRecords());
}

// The conditions of fish completions are code inside a quoted argument: quoted twice.
TEST(ShellQuoting, FishReadsBackEveryTextQuotedAsCode) {
  std::string script;
  for (std::string_view text : kHostileTexts) {
    // The outer quoting makes the whole printf command one argument, which fish unquotes before
    // eval parses it; the inner quoting then protects the text during that second parse.
    script += "eval " + docgen::fishQuote("printf '%s\\036' " + docgen::fishQuote(text)) + "\n";
  }
  EXPECT_EQ(runOnFile("fish --no-config", script), expectedRecords());
}

TEST(ShellQuoting, OneLineTurnsControlCharactersIntoSpaces) {
  // The literal is split after \x7f because a hex escape takes in all hex digits that follow, and
  // the d would become part of it.
  EXPECT_EQ(docgen::oneLine("a\nb\tc\x7f"
                            "d\re"),
            "a b c d e");
  EXPECT_EQ(docgen::oneLine("it's: $x"), "it's: $x");
}

TEST(ShellQuoting, ZshDescribeTextEscapesColonsAndBackslashes) {
  EXPECT_EQ(docgen::zshDescribeText("a:b\\c"), "a\\:b\\\\c");
}

// A page whose description shows each text on a line of its own between markers.
std::string pageOfTexts() {
  std::string page = ".TH T 1 2000-01-01\n.SH NAME\nt \\- t\n.SH DESCRIPTION\n";
  for (std::string_view text : kHostileTexts) {
    if (!text.empty()) {  // an empty text line would be a paragraph break
      // The text starts a source line, where roff would take a leading dot or quote for a request.
      // Filling then joins the three lines, so "it's" prints as "[[ it's ]]", and .br keeps the
      // next entry off that line.
      page += "[[\n" + docgen::roffText(docgen::oneLine(text)) + "\n]]\n.br\n";
    }
  }
  return page + "end\n";
}

std::vector<std::string> expectedLines() {
  std::vector<std::string> lines;
  for (std::string_view text : kHostileTexts) {
    if (!text.empty()) {
      lines.push_back("[[ " + docgen::oneLine(text) + " ]]");
    }
  }
  return lines;
}

void expectLinesIn(const std::string& rendering, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // A substring search passes over the header, footer and indentation that the formatters add,
    // but it can't match an entry wrapped over two lines, hence the wide pages the callers ask
    // for.
    EXPECT_NE(rendering.find(line), std::string::npos) << "missing: " << line << "\nin:\n"
                                                       << rendering;
  }
}

TEST(RoffText, MandocPrintsEveryText) {
  const std::string page = pageOfTexts();
  // Lint mode prints only diagnostics, so empty output means mandoc had no complaint about the
  // page.
  EXPECT_EQ(runOnFile("mandoc -T lint", page), "");
  expectLinesIn(runOnFile("mandoc -T utf8 -O width=200", page), expectedLines());
}

TEST(RoffText, GroffPrintsEveryText) {
  const std::string page = pageOfTexts();
  // With -z groff formats the page but prints nothing except its warnings, which -ww turns on in
  // full.
  EXPECT_EQ(runOnFile("groff -man -Tutf8 -ww -z", page), "");
  expectLinesIn(runOnFile("groff -man -Tutf8 -rLL=200n", page), expectedLines());
}

TEST(AppModel, HoldsTheTableWithTheBuiltinsBesideIt) {
  const docgen::AppModel model = docgen::buildAppModel(brickwise::application().table);
  EXPECT_EQ(model.synopsis, "[global options] command [command options] [arguments...]");
  // The size checks are ASSERTs because the indexing after them would run past the end of a
  // shorter vector.
  ASSERT_EQ(model.globalOptions.size(), 3U);
  EXPECT_EQ(model.globalOptions[2].names, (std::vector<std::string>{"version", "v"}));
  ASSERT_EQ(model.commands.size(), 4U);
  const docgen::CommandModel& build = model.commands[0];
  EXPECT_FALSE(build.takesHelpTopic);
  EXPECT_EQ(build.usageLine, "brickwise build [options] [template name or url] [key=value ...]");
  const docgen::OptionModel& config = build.options[0];
  EXPECT_EQ(config.placeholder, "value");
  EXPECT_EQ(config.description,
            "specify alternative brickwise config file (default: \"brickwise.[toml|json|yaml]\")");
  EXPECT_EQ(config.valueKind, ValueKind::kFile);
  EXPECT_EQ(build.options[1].valueKind, ValueKind::kDirectory);
  EXPECT_EQ(build.options[4].valueKind, ValueKind::kText);  // --checkout: a branch or tag
  EXPECT_EQ(build.options[2].placeholder, "");
  const docgen::CommandModel& help = model.commands[3];
  EXPECT_TRUE(help.takesHelpTopic);
  EXPECT_EQ(help.usageLine, "brickwise help [command]");
  EXPECT_EQ(model.commandHelpOption.names, (std::vector<std::string>{"help", "h"}));
  EXPECT_EQ(model.authors,
            (std::vector<std::string>{"Mara Quellbrunn <mara.quellbrunn@brickwise.dev>"}));
}

TEST(AppModel, ReadsQuotedPlaceholdersAndComposesUsageLines) {
  ASSERT_EQ(cmdline::checkTable(docgen_test::hostileApplication()), std::nullopt);
  const docgen::AppModel model = docgen::buildAppModel(docgen_test::hostileApplication());
  const docgen::OptionModel& where = model.globalOptions[0];
  EXPECT_EQ(where.placeholder, "DIR");
  // Only the back-quotes leave the usage text: "a `DIR`ectory" yields the placeholder DIR and the
  // words "a DIRectory", and the default value follows in double quotes.
  EXPECT_EQ(where.description, "a DIRectory: $PWD's (default: \"~/it's:$HOME\")");
  EXPECT_EQ(model.commands[1].usageLine, "hostile plain [arguments...]");
}

// The man page's examples are true to the program: each runs without error and writes
// what the example expects.
TEST(ManPageExamples, DoWhatTheySay) {
  for (const docgen::Example& example : docgen::kBrickwiseExamples) {
    cmdline::MemoryOutputStream output;
    cmdline::MemoryOutputStream errors;
    std::vector<std::string> words{brickwise::kProgramName};
    for (std::string_view rest = example.commandLine; !rest.empty();) {
      const std::size_t space = rest.find(' ');
      words.emplace_back(rest.substr(0, space));
      // Without the npos case, space + 1 would wrap to 0 after the last word and the loop would
      // never end. Words split at single spaces with no unquoting, so an example can't rely on
      // shell quotes.
      rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
    }
    // The pointers are taken only once words is complete, since a growing vector moves its strings
    // and would leave earlier pointers dangling.
    std::vector<const char*> arguments;
    for (const std::string& word : words) {
      arguments.push_back(word.c_str());
    }
    EXPECT_EQ(cmdline::runApplication(brickwise::application(), arguments, output, errors),
              std::nullopt)
        << example.commandLine;
    // Every string starts with the empty string, so an example without output would pass the
    // prefix check below unnoticed.
    EXPECT_FALSE(example.output.empty()) << example.commandLine;
    EXPECT_TRUE(output.text().starts_with(example.output)) << example.commandLine << " wrote:\n"
                                                           << output.text();
  }
}

}  // namespace
