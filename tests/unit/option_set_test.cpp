/*
 * Checks the parsing of one level of options, from splitting the name lists to reading the values
 * back. Most tests go through parseAndNormalise, which owns the token texts, parses them against a
 * small build-like table and returns the set together with the result. The set is then read by
 * option name and by positional. Strings, token pointers and set depend on each other in that
 * order, so they are kept together in one object that stays where it is.
 */
#include "cmdline/option_set.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmdline/messages.h"
#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

// Each option has a long and a short name, which lets the tests check that both read the same
// value. "checkout" has no default.
constexpr OptionDescriptor kBuildOptions[] = {
    {.kind = OptionKind::kText, .names = "config, c", .defaultValue = "brickwise.[toml|json|yaml]"},
    {.kind = OptionKind::kText, .names = "path, o", .defaultValue = "."},
    {.kind = OptionKind::kBoolean, .names = "force, f"},
    {.kind = OptionKind::kText, .names = "checkout, b"},
    {.kind = OptionKind::kBoolean, .names = "help, h"},
};
const OptionList kBuildLevel(kBuildOptions);

// The result must hold an error, since an empty optional may not be dereferenced.
std::string messageOf(const Result& result) {
  TextBuffer message;
  appendErrorMessage(message, *result);
  return std::string(message.view());
}

// The strings own the characters, the tokens point into the strings, and the set's positionals
// point into the token array. None of them may change once the level is parsed.
struct Parsed {
  std::vector<std::string> texts;
  std::vector<const char*> tokens;  // the set's positionals view these
  OptionSet set = buildOptionSet(kBuildLevel);
  Result result;
};

// Held by pointer: the set views the tokens, which must not move.
std::unique_ptr<Parsed> parseAndNormalise(std::vector<std::string> texts) {
  auto parsed = std::make_unique<Parsed>();
  // The strings are moved in before pointers are taken, because a short string may keep its
  // characters inside the object itself.
  parsed->texts = std::move(texts);
  for (const std::string& text : parsed->texts) {
    parsed->tokens.push_back(text.c_str());
  }
  // Parsing waits until the token array is full: a later push_back could move the array that the
  // positionals view.
  parsed->result = parseLevel(parsed->set, parsed->tokens);
  return parsed;
}

// Turns the C strings into views, so that a comparison looks at the text and not at the address.
std::vector<std::string_view> positionals(const OptionSet& set) {
  return {set.positionals().begin(), set.positionals().end()};
}

// A TAB is not trimmed, so "\tc" keeps it. Empty pieces count: "a," gives two names, the second
// empty, and an empty list gives one empty name. Four names fit, and a fifth is reported by
// tooMany.
TEST(SplitOptionNames, TrimsOnlySpacesAndKeepsEmptyPieces) {
  const auto split = [](std::string_view list) {
    std::vector<std::string_view> names;
    for (std::string_view name : splitOptionNames(list)) {
      names.push_back(name);
    }
    return names;
  };
  EXPECT_EQ(split("config, c"), (std::vector<std::string_view>{"config", "c"}));
  EXPECT_EQ(split("  a  ,b,\tc "), (std::vector<std::string_view>{"a", "b", "\tc"}));
  EXPECT_EQ(split("a,"), (std::vector<std::string_view>{"a", ""}));
  EXPECT_EQ(split(""), (std::vector<std::string_view>{""}));
  EXPECT_FALSE(splitOptionNames("a,b,c,d").tooMany());
  EXPECT_TRUE(splitOptionNames("a,b,c,d,e").tooMany());
}

// The table's name lists are split when it is compiled, by the same rule.
static_assert(splitOptionNames(" config , c").size() == 2);
static_assert(splitOptionNames(" config , c")[0] == "config");
static_assert(splitOptionNames(" config , c")[1] == "c");

// The defaults are what the set reads when no option was given, so a case names only what its
// tokens change. Config and path repeat the defaults of kBuildOptions and must change along with
// them.
struct GrammarCase {
  std::vector<std::string> tokens;
  std::string error{};  // empty: success
  std::string_view config = "brickwise.[toml|json|yaml]";
  std::string_view path = ".";
  bool force = false;
  std::vector<std::string_view> positionals = {};
};

class Grammar : public testing::TestWithParam<GrammarCase> {};

TEST_P(Grammar, ParsesAndNormalises) {
  const GrammarCase& c = GetParam();
  // The pointer is kept in a local of its own, since the reference below is valid only while it
  // lives.
  const auto parsedPointer = parseAndNormalise(c.tokens);
  const Parsed& parsed = *parsedPointer;
  if (!c.error.empty()) {
    ASSERT_TRUE(parsed.result.has_value());
    EXPECT_EQ(messageOf(parsed.result), c.error);
    EXPECT_TRUE(isUsageError(parsed.result));
    // After an error the option values are not looked at, so the cases make no promise about them.
    return;
  }
  // The message is built only when the assertion fails, which is when there is an error to print.
  ASSERT_FALSE(parsed.result.has_value()) << messageOf(parsed.result);
  // Whichever name was typed, both must give the same value.
  for (std::string_view name : {"config", "c"}) {
    EXPECT_EQ(optionText(parsed.set, name), c.config) << name;
  }
  for (std::string_view name : {"path", "o"}) {
    EXPECT_EQ(optionText(parsed.set, name), c.path) << name;
  }
  for (std::string_view name : {"force", "f"}) {
    EXPECT_EQ(optionBool(parsed.set, name), c.force) << name;
  }
  EXPECT_EQ(positionals(parsed.set), c.positionals);
}

// A text option takes the next token whatever it looks like, so "--config --force" sets config to
// "--force". A boolean takes a value only after "=", so in "--force false" the second token is a
// positional. The first "=" splits, which leaves "x=y" as the value of "-config=x=y". Parsing
// stops at the first positional: a leading "--" is dropped, but one after "tmpl" is kept.
// Repeating one name is allowed and the last value wins, while mixing two names of an option is an
// error whose names come in the same order however they were typed.
INSTANTIATE_TEST_SUITE_P(
    Tokens, Grammar,
    testing::Values(
        GrammarCase{.tokens = {}},
        GrammarCase{.tokens = {"-c", "a.toml", "-c", "b.toml"}, .config = "b.toml"},
        GrammarCase{.tokens = {"--config", "--force"}, .config = "--force"},
        GrammarCase{.tokens = {"-config=x=y", "tail"}, .config = "x=y", .positionals = {"tail"}},
        GrammarCase{.tokens = {"-o="}, .path = ""},
        GrammarCase{.tokens = {"-c", "--", "x"}, .config = "--", .positionals = {"x"}},
        GrammarCase{.tokens = {"--force", "false"}, .force = true, .positionals = {"false"}},
        GrammarCase{.tokens = {"--force=false"}}, GrammarCase{.tokens = {"-f=T"}, .force = true},
        GrammarCase{.tokens = {"--", "--force"}, .positionals = {"--force"}},
        GrammarCase{.tokens = {"tmpl", "--", "--force"}, .positionals = {"tmpl", "--", "--force"}},
        GrammarCase{.tokens = {"-", "-f"}, .positionals = {"-", "-f"}},
        GrammarCase{.tokens = {"", "-f"}, .positionals = {"", "-f"}},
        GrammarCase{.tokens = {"--config", "a", "--config"},
                    .error = "flag needs an argument: -config"},
        GrammarCase{.tokens = {"-b"}, .error = "flag needs an argument: -b"},
        GrammarCase{.tokens = {"---force"}, .error = "bad flag syntax: ---force"},
        GrammarCase{.tokens = {"-=x"}, .error = "bad flag syntax: -=x"},
        GrammarCase{.tokens = {"--=x"}, .error = "bad flag syntax: --=x"},
        GrammarCase{.tokens = {"--forc"}, .error = "flag provided but not defined: -forc"},
        GrammarCase{.tokens = {"--Force"}, .error = "flag provided but not defined: -Force"},
        GrammarCase{.tokens = {"-fh"}, .error = "flag provided but not defined: -fh"},
        GrammarCase{.tokens = {"--nosuch=1"}, .error = "flag provided but not defined: -nosuch"},
        GrammarCase{.tokens = {"--force=yes"},
                    .error = "invalid boolean value \"yes\" for -force: parsing \"yes\": "
                             "invalid syntax"},
        GrammarCase{.tokens = {"-f="},
                    .error = "invalid boolean value \"\" for -f: parsing \"\": invalid syntax"},
        GrammarCase{.tokens = {"-f=tRUE\n"},
                    .error = "invalid boolean value \"tRUE\\n\" for -f: parsing \"tRUE\\n\": "
                             "invalid syntax"},
        GrammarCase{.tokens = {"--config", "a", "-c", "b"},
                    .error = "Cannot use two forms of the same flag: c config"},
        GrammarCase{.tokens = {"-c", "b", "--config", "a"},
                    .error = "Cannot use two forms of the same flag: c config"},
        GrammarCase{.tokens = {"-h", "--help"},
                    .error = "Cannot use two forms of the same flag: h help"},
        // Normalisation sees what was given before the failing token, and wins.
        GrammarCase{.tokens = {"-f", "--force", "--bogus"},
                    .error = "Cannot use two forms of the same flag: f force"},
        GrammarCase{.tokens = {"-f", "--bogus", "--force"},
                    .error = "flag provided but not defined: -bogus"}));

// The boolean -f uses one token, so the positionals must begin at element 1 of the token array
// itself, with no copy made.
TEST(Grammar, RemainingTokensAreAViewOfTheInput) {
  const auto parsed = parseAndNormalise({"-f", "a", "b"});
  ASSERT_EQ(parsed->set.positionals().size(), 2u);
  EXPECT_EQ(parsed->set.positionals().data(), parsed->tokens.data() + 1);
}

TEST(Grammar, BooleanTextsAreExactlyTheTable) {
  for (std::string_view text : {"1", "t", "T", "TRUE", "true", "True"}) {
    EXPECT_EQ(parseBooleanText(text), true) << text;
  }
  // An empty optional is not equal to false, so this also shows that the text was recognised.
  for (std::string_view text : {"0", "f", "F", "FALSE", "false", "False"}) {
    EXPECT_EQ(parseBooleanText(text), false) << text;
  }
  for (std::string_view text : {"", "yes", "on", "tRUE", " true", "2"}) {
    EXPECT_EQ(parseBooleanText(text), std::nullopt) << text;
  }
}

// parseLevel has already normalised once, after which both names of an option read the same value.
// A second pass must not take that for two typed forms.
TEST(Normalisation, RunningItAgainStillFindsOneTypedName) {
  auto parsed = parseAndNormalise({"-c", "x.toml", "--force=0"});
  ASSERT_FALSE(parsed->result.has_value());
  EXPECT_FALSE(normaliseOptionForms(parsed->set).has_value());
  EXPECT_EQ(optionText(parsed->set, "config"), "x.toml");
  // The typed "0" reads back as "false": a boolean's text is its value and not what was typed.
  EXPECT_EQ(optionText(parsed->set, "f"), "false");
}

// An unknown name is no error: it reads as false or as an empty text. Reading an option as the
// other kind works too, and a boolean that was not given reads as "false".
TEST(Lookups, MissingNamesReadAsDefaults) {
  const auto parsed = parseAndNormalise({});
  EXPECT_FALSE(optionBool(parsed->set, "nosuch"));
  EXPECT_EQ(optionText(parsed->set, "nosuch"), "");
  EXPECT_FALSE(optionBool(parsed->set, "config"));  // "brickwise..." is no boolean text
  EXPECT_EQ(optionText(parsed->set, "force"), "false");
}

// The chain runs from the innermost level outwards. With one level in it, that level answers. With
// two, the first is passed over, so -f, given on the inner level, is not found.
TEST(OuterOptionBool, SkipsTheAskingLevelOnlyWhenItHasAnEnclosingOne) {
  static constexpr OptionDescriptor kOuterOptions[] = {
      {.kind = OptionKind::kBoolean, .names = "verbose, V"}};
  // A named array, because the set may view these tokens for as long as it is used.
  const char* const outerTokens[] = {"-V"};
  OptionSet outer = buildOptionSet(OptionList(kOuterOptions));
  ASSERT_FALSE(parseOptions(outer, outerTokens).has_value());
  auto inner = parseAndNormalise({"-f"});

  const OptionSet* alone[] = {&outer};
  EXPECT_TRUE(outerOptionBool(alone, "V"));
  const OptionSet* chain[] = {&inner->set, &outer};
  EXPECT_TRUE(outerOptionBool(chain, "V"));
  EXPECT_FALSE(outerOptionBool(chain, "f"));  // only the inner level has it
  EXPECT_FALSE(outerOptionBool(chain, "nosuch"));
}

// An index past the end gives an empty text, and so does the first positional of an empty list.
// The tail is all but the first, so three positionals leave two and an empty list leaves none.
TEST(Positionals, AccessorsStayInsideTheList) {
  const auto parsed = parseAndNormalise({"a", "b", "c"});
  EXPECT_EQ(positionalCount(parsed->set), 3u);
  EXPECT_TRUE(hasPositionals(parsed->set));
  EXPECT_EQ(firstPositional(parsed->set), "a");
  EXPECT_EQ(positionalAt(parsed->set, 2), "c");
  EXPECT_EQ(positionalAt(parsed->set, 3), "");
  EXPECT_EQ(positionalTail(parsed->set).size(), 2u);
  const auto empty = parseAndNormalise({});
  EXPECT_FALSE(hasPositionals(empty->set));
  EXPECT_EQ(firstPositional(empty->set), "");
  EXPECT_TRUE(positionalTail(empty->set).empty());
}

}  // namespace
}  // namespace cmdline
