#include "cmdline/dispatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/command_table.h"
#include "cmdline/run.h"

namespace cmdline {
namespace {

using Tokens = std::vector<std::string_view>;

struct ReorderCase {
  Tokens tokens;
  Tokens parseList;
};

class Reorder : public testing::TestWithParam<ReorderCase> {};

TEST_P(Reorder, MovesTheFirstOptionStretchToTheFront) {
  EXPECT_EQ(reorderCommandArguments(GetParam().tokens), GetParam().parseList);
}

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

TEST(FindCommand, MatchesNamesAndAliasesExactlyInTableOrder) {
  AppDescriptor app = newAppDescriptor("brickwise");
  brickwise::describeApplication(app);
  completeDescriptor(app);
  EXPECT_EQ(findCommand(app.commands, "b"), &app.commands[0]);
  EXPECT_EQ(findCommand(app.commands, "fetch"), &app.commands[2]);
  EXPECT_EQ(findCommand(app.commands, "h"), &app.commands[3]);
  for (std::string_view word : {"", "Build", "bu", "builds", "-b"}) {
    EXPECT_EQ(findCommand(app.commands, word), nullptr) << word;
  }
}

}  // namespace
}  // namespace cmdline
