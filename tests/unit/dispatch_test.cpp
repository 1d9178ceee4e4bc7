/*
 * Pins two steps of command dispatch: moving options ahead of plain words before parsing, and
 * finding a command by the word typed. The reorder cases share one parameterised body that
 * compares the whole resulting list, and a separate test covers a 1000-token list and an untouched
 * input. Lookup results are compared by address, so a match must be the table's own entry.
 */
#include "cmdline/dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdline/application.h"
#include "cmdline/command_lookup.h"
#include "cmdline/help_command.h"
#include "test_table.h"

namespace cmdline {
namespace {

using TokenTexts = std::vector<std::string_view>;

struct ReorderCase {
  TokenTexts tokens;
  TokenTexts parseList;
};

class Reorder : public testing::TestWithParam<ReorderCase> {};

TEST_P(Reorder, MovesTheFirstOptionStretchToTheFront) {
  // These copies end each token with a null character and must outlive the comparison, as tokens
  // holds only pointers into them.
  std::vector<std::string> texts(GetParam().tokens.begin(), GetParam().tokens.end());
  std::vector<const char*> tokens;
  for (const std::string& text : texts) {
    tokens.push_back(text.c_str());
  }
  const ReorderedTokens reordered = reorderCommandArguments(tokens);
  EXPECT_EQ(TokenTexts(reordered.tokens().begin(), reordered.tokens().end()), GetParam().parseList);
}

// The stretch runs from the first option to "--" or the end: {"a", "-f", "--", "-u", "b"} moves
// "-f" before "a" and leaves the rest. "" and "-" count as plain words, "---" as an option.
INSTANTIATE_TEST_SUITE_P(
    Tokens, Reorder,
    testing::Values(ReorderCase{{}, {}}, ReorderCase{{"mytemplate", "-f"}, {"-f", "mytemplate"}},
                    ReorderCase{{"tmpl", "-c"}, {"-c", "tmpl"}},
                    ReorderCase{{"tmpl1", "-f", "tmpl2"}, {"-f", "tmpl2", "tmpl1"}},
                    ReorderCase{{"tmpl", "--force", "--nosuch"}, {"--force", "--nosuch", "tmpl"}},
                    ReorderCase{{"a", "-f", "--", "-u", "b"}, {"-f", "a", "--", "-u", "b"}},
                    ReorderCase{{"tmpl", "--", "-f"}, {"tmpl", "--", "-f"}},
                    ReorderCase{{"--", "-u"}, {"--", "-u"}}, ReorderCase{{"-", "-f"}, {"-f", "-"}},
                    ReorderCase{{"", "x", "---"}, {"---", "", "x"}},
                    ReorderCase{{"a", "-=", "b", "--", "--"}, {"-=", "b", "a", "--", "--"}}));

TEST(Reorder, ALongListMovesWholeAndTheInputStaysAsItWas) {
  std::vector<const char*> tokens(1000, "w");
  tokens[998] = "-c";
  tokens[999] = "v";
  const std::vector<const char*> before = tokens;
  const ReorderedTokens reordered = reorderCommandArguments(tokens);
  ASSERT_EQ(reordered.tokens().size(), 1000u);
  EXPECT_EQ(std::string_view(reordered.tokens()[0]), "-c");
  EXPECT_EQ(std::string_view(reordered.tokens()[1]), "v");
  EXPECT_EQ(std::string_view(reordered.tokens()[999]), "w");
  EXPECT_EQ(tokens, before);
}

TEST(FindCommand, MatchesNamesAndAliasesExactlyInTableOrder) {
  const CommandList commands = servedApplication(test_table::kApp).commands;
  EXPECT_EQ(findCommand(commands, "m"), &test_table::kCommands[0]);
  EXPECT_EQ(findCommand(commands, "break"), &test_table::kCommands[1]);
  EXPECT_EQ(findCommand(commands, "h"), &kHelpCommand);
  // No case folding, prefix match or stripping of dashes may turn one of these into a hit.
  for (std::string_view word : {"", "Make", "ma", "makes", "-m"}) {
    EXPECT_EQ(findCommand(commands, word), nullptr) << word;
  }
}

}  // namespace
}  // namespace cmdline
