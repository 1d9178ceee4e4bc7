/*
 * These tests pin the text helpers: quoting, UTF-8 decoding, counting, trimming and taking a
 * program's name from its path. One rule runs through the first four: a byte that is not part of
 * valid UTF-8 stands for itself, so it is escaped, counted or kept singly and never swallows its
 * neighbours. The helper `quoted` is both under test and used to label failures elsewhere, so a
 * fault in quoting can also garble the messages of other tests.
 */
#include "cmdline/text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "cmdline/arguments.h"
#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

using namespace std::string_view_literals;

struct QuoteCase {
  std::string_view text;
  std::string_view quoted;
};

// Copies the text out, because the view refers to a buffer that ends with this function.
std::string quoted(std::string_view text) {
  TextBuffer out;
  appendQuotedText(out, text);
  return std::string(out.view());
}

// Names the case in test listings by its quoted form, which has no control characters.
void PrintTo(const QuoteCase& c, std::ostream* out) {
  *out << quoted(c.text);
}

// Adds nothing to the base class; it carries the QuoteCase that GetParam returns in the test body.
class QuoteTextTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTextTest, WritesTheQuotedForm) {
  EXPECT_EQ(quoted(GetParam().text), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Values, QuoteTextTest,
    testing::Values(
        QuoteCase{"", R"("")"}, QuoteCase{"plain text 123", R"("plain text 123")"},
        QuoteCase{R"(say "hi")", R"("say \"hi\"")"}, QuoteCase{R"(C:\dir)", R"("C:\\dir")"},
        // Named escapes, then the other characters below U+0020 and DEL.
        QuoteCase{"\a\b\f\n\r\t\v", R"("\a\b\f\n\r\t\v")"},
        QuoteCase{"\0\x01\x1b\x1f"sv, R"("\x00\x01\x1b\x1f")"},
        QuoteCase{"a\x7f"
                  "b",
                  R"("a\u007fb")"},
        // Printable non-ASCII stands as it is, in every UTF-8 length.
        QuoteCase{"Grüße, 東京, 😀", "\"Grüße, 東京, 😀\""},
        // Not printable: NEL (Cc), NO-BREAK SPACE (Zs), SOFT HYPHEN (Cf), LINE SEPARATOR (Zl),
        // an unassigned code point, LANGUAGE TAG and a private-use character (Co).
        QuoteCase{"\u0085|\u00a0|\u00ad|\u2028|\u0378", R"("\u0085|\u00a0|\u00ad|\u2028|\u0378")"},
        QuoteCase{"\U000E0001|\U000F0000", R"("\U000e0001|\U000f0000")"},
        // Bytes that are not valid UTF-8 are escaped one by one, the rest stays.
        QuoteCase{"\xff", R"("\xff")"}, QuoteCase{"a\x80z", R"("a\x80z")"},
        QuoteCase{"\xe2\x82", R"("\xe2\x82")"},                  // truncated
        QuoteCase{"\xe2\x82x", R"("\xe2\x82x")"},                // truncated before ASCII
        QuoteCase{"\xc0\xaf", R"("\xc0\xaf")"},                  // overlong "/"
        QuoteCase{"\xe0\x80\xaf", R"("\xe0\x80\xaf")"},          // overlong "/", three bytes
        QuoteCase{"\xed\xa0\x80", R"("\xed\xa0\x80")"},          // surrogate U+D800
        QuoteCase{"\xf4\x90\x80\x80", R"("\xf4\x90\x80\x80")"},  // above U+10FFFF
        QuoteCase{"\xe2\x82\xac\xe2\x82", "\"\xe2\x82\xac\\xe2\\x82\""}));

TEST(QuoteText, AppendsToWhatIsThere) {
  TextBuffer out;
  out.append("value ");
  appendQuotedText(out, "a\tb");
  EXPECT_EQ(out.view(), R"(value "a\tb")");
}

// The cases sit on both sides of each change of length: 0x7F takes one byte and 0x80 two, 0x7FF
// two and 0x800 three, 0xFFFF three and 0x10000 four. For example, df bf gives 0x1F * 64 + 0x3F =
// 0x7FF. U+D7FF and U+E000 enclose the surrogates, which are not valid in UTF-8.
TEST(DecodeUtf8At, DecodesEachLengthAndItsLimits) {
  struct Case {
    std::string_view text;
    char32_t codePoint;
    std::size_t length;
  };
  for (const Case& c :
       {Case{"\x7f", 0x7F, 1}, Case{"\xc2\x80", 0x80, 2}, Case{"\xdf\xbf", 0x7FF, 2},
        Case{"\xe0\xa0\x80", 0x800, 3}, Case{"\xed\x9f\xbf", 0xD7FF, 3},
        Case{"\xee\x80\x80", 0xE000, 3}, Case{"\xef\xbf\xbf", 0xFFFF, 3},
        Case{"\xf0\x90\x80\x80", 0x10000, 4}, Case{"\xf4\x8f\xbf\xbf", 0x10FFFF, 4}}) {
    const DecodedChar decoded = decodeUtf8At(c.text, 0);
    EXPECT_TRUE(decoded.valid) << quoted(c.text);
    EXPECT_EQ(decoded.codePoint, c.codePoint) << quoted(c.text);
    EXPECT_EQ(decoded.length, c.length) << quoted(c.text);
  }
}

// A length of one lets a caller step past the bad byte and try again at the next, so the x in
// "\xc2x" is not lost. Besides stray and missing continuation bytes, the list has overlong forms
// just below each limit, such as e0 9f bf for 0x7FF, both ends of the surrogate range, and values
// above U+10FFFF.
TEST(DecodeUtf8At, TakesOneByteOfAnInvalidSequence) {
  for (std::string_view text :
       {"\x80"sv, "\xbf"sv, "\xc1\xbf"sv, "\xc2"sv, "\xc2x"sv, "\xe0\x9f\xbf"sv, "\xed\xa0\x80"sv,
        "\xed\xbf\xbf"sv, "\xef\xbf"sv, "\xf0\x8f\xbf\xbf"sv, "\xf4\x90\x80\x80"sv,
        "\xf5\x80\x80\x80"sv, "\xf0\x90\x80"sv, "\xfe"sv, "\xff"sv}) {
    const DecodedChar decoded = decodeUtf8At(text, 0);
    EXPECT_FALSE(decoded.valid) << quoted(text);
    EXPECT_EQ(decoded.length, 1u) << quoted(text);
  }
}

TEST(DecodeUtf8At, DecodesAtAnOffset) {
  // The offset counts bytes, and the length covers the character alone, not the two letters
  // skipped.
  const DecodedChar decoded = decodeUtf8At("ab\xc3\xa9", 2);
  EXPECT_TRUE(decoded.valid);
  EXPECT_EQ(decoded.codePoint, U'é');
  EXPECT_EQ(decoded.length, 2u);
}

TEST(CodePointCount, CountsCharactersAndEachInvalidByte) {
  EXPECT_EQ(codePointCount(""), 0u);
  EXPECT_EQ(codePointCount("   --checkout value, -b value"), 29u);
  // Ten characters in 19 bytes: 5 + 1 + 2 + 1, so a byte count would fail here.
  EXPECT_EQ(codePointCount("Grüße 東京 😀"), 10u);
  EXPECT_EQ(codePointCount("\xe2\x82"), 2u);                  // truncated: two bytes
  EXPECT_EQ(codePointCount("a\x80\x80z"), 4u);                // stray continuation bytes
  // The surrogate's three bytes count one each and the euro sign once, 3 + 1 = 4.
  EXPECT_EQ(codePointCount("\xed\xa0\x80\xe2\x82\xac"), 4u);  // surrogate, then "€"
}

TEST(TrimWhiteSpace, RemovesUnicodeWhiteSpaceAtBothEnds) {
  EXPECT_EQ(trimWhiteSpace(" \t\n\v\f\r usage \r\n"), "usage");
  EXPECT_EQ(trimWhiteSpace("\u0085\u00a0\u3000usage\u3000\u00a0\u0085"), "usage");
  // White space between other characters stays; trimming stops at the first character that is not
  // white space from either end.
  EXPECT_EQ(trimWhiteSpace("\u2028a b\u2029\u205f"), "a b");
  EXPECT_EQ(trimWhiteSpace(" \u3000 "), "");
  EXPECT_EQ(trimWhiteSpace(""), "");
}

TEST(TrimWhiteSpace, KeepsWhatIsNotWhiteSpace) {
  // ZERO WIDTH SPACE and SOFT HYPHEN are not white space.
  EXPECT_EQ(trimWhiteSpace(" \u200bx\u00ad "), "\u200bx\u00ad");
  // Invalid bytes stop the trimming, also the lone tail bytes of a white-space character.
  EXPECT_EQ(trimWhiteSpace(" \x85x\xc2 "), "\x85x\xc2");
  // e3 80 are the first two of the three bytes of U+3000; cut short, they are no white space.
  EXPECT_EQ(trimWhiteSpace("x\xe3\x80"), "x\xe3\x80");
  // The space goes, then the search backwards meets continuation bytes with no lead byte before
  // them and must leave them all.
  EXPECT_EQ(trimWhiteSpace("\x80\x80\x80\x80 "), "\x80\x80\x80\x80");
}

// Unlike trimWhiteSpace, this takes U+0020 alone: a tab or a no-break space ends the trimming.
TEST(TrimSpaces, RemovesOnlySpaces) {
  EXPECT_EQ(trimSpaces("  help  "), "help");
  EXPECT_EQ(trimSpaces(" \th\t "), "\th\t");
  EXPECT_EQ(trimSpaces("\u00a0x\u00a0"), "\u00a0x\u00a0");
  EXPECT_EQ(trimSpaces("   "), "");
  EXPECT_EQ(trimSpaces(""), "");
}

TEST(BaseName, TakesTheLastPathComponent) {
  struct Case {
    std::string_view path;
    std::string_view base;
  };
  // Trailing slashes go first, so "a/b//" becomes "a/b" and then "b". A path of slashes alone
  // gives one slash, and an empty path gives ".".
  for (const Case& c :
       {Case{"/usr/local/bin/brickwise", "brickwise"}, Case{"./brickwise", "brickwise"},
        Case{"brickwise", "brickwise"}, Case{"x/", "x"}, Case{"a/b//", "b"}, Case{"/", "/"},
        Case{"//", "/"}, Case{"", "."}, Case{"other\tname", "other\tname"}}) {
    EXPECT_EQ(baseName(c.path, platform::kPosixFileNames), c.base) << quoted(c.path);
  }
}

// The rules are passed as an argument, so both sets are tested whatever the host system.
TEST(BaseName, UnderWindowsRulesDropsTheDriveBackslashesAndExe) {
  struct Case {
    std::string_view path;
    std::string_view base;
  };
  // Either slash separates, and ".exe" is dropped once, in any case of letters, unless nothing
  // would be left: "tool.exe.exe" gives "tool.exe" and ".exe" stays. Trailing separators go before
  // the suffix, as "brickwise.exe\" shows. "C:" leaves an empty path and so gives ".", while the
  // digit in "1:x" is no drive letter.
  for (const Case& c :
       {Case{"C:\\tools\\BRICKWISE.EXE", "BRICKWISE"},
        Case{"Z:\\home\\u\\brickwise.exe", "brickwise"}, Case{"c:brickwise.Exe", "brickwise"},
        Case{"..\\bin/mkproj", "mkproj"}, Case{"brickwise.exe\\", "brickwise"},
        Case{"tool.exe.exe", "tool.exe"}, Case{".exe", ".exe"}, Case{"a\\.exe", ".exe"},
        Case{"x.ex", "x.ex"}, Case{"brickwise", "brickwise"}, Case{"C:", "."}, Case{"C:\\", "\\"},
        Case{"\\\\", "\\"}, Case{"/", "/"}, Case{"", "."}, Case{"1:x", "1:x"},
        Case{"other\tname.exe", "other\tname"}}) {
    EXPECT_EQ(baseName(c.path, platform::kWindowsFileNames), c.base) << quoted(c.path);
  }
}

}  // namespace
}  // namespace cmdline
