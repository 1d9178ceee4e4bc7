/*
 * Checks the single help line built for an option, with the TAB between names and usage still in
 * it and before any columns are laid out. Each case pairs a descriptor with the exact line
 * expected, and one body runs them all on a fresh buffer.
 */
#include "cmdline/option_lines.h"

#include <gtest/gtest.h>

#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

struct LineCase {
  OptionDescriptor option;
  std::string_view line;
};

class OptionHelpLine : public testing::TestWithParam<LineCase> {};

TEST_P(OptionHelpLine, BuildsNamesTabAndUsage) {
  TextBuffer line;
  appendOptionHelpLine(line, GetParam().option);
  EXPECT_EQ(line.view(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionHelpLine,
    testing::Values(
        LineCase{{.kind = OptionKind::kText,
                  .names = "checkout, b",
                  .usage = "branch, tag or commit to checkout"},
                 "--checkout value, -b value\tbranch, tag or commit to checkout"},
        LineCase{
            {.kind = OptionKind::kText, .names = "path, o", .usage = "where", .defaultValue = "."},
            "--path value, -o value\twhere (default: \".\")"},
        LineCase{{.kind = OptionKind::kBoolean,
                  .names = "force, f",
                  .usage = "overwrite",
                  .defaultValue = "ignored"},
                 "--force, -f\toverwrite"},
        LineCase{{.kind = OptionKind::kBoolean, .names = "V, verbose", .usage = "talk"},
                 "-V, --verbose\ttalk"},
        // Two dashes for any name longer than one byte, two-letter ones included.
        LineCase{{.kind = OptionKind::kBoolean, .names = "dr, d", .usage = "dry"}, "--dr, -d\tdry"},
        // The first back-quoted word is the placeholder, for boolean options too.
        LineCase{
            {.kind = OptionKind::kBoolean, .names = "load, l", .usage = "load `FILE` and `MORE`"},
            "--load FILE, -l FILE\tload FILE and `MORE`"},
        LineCase{{.kind = OptionKind::kText, .names = "x", .usage = "a single ` stays"},
                 "-x value\ta single ` stays"},
        LineCase{{.kind = OptionKind::kText,
                  .names = "q",
                  .usage = "quoted",
                  .defaultValue = "a\"b\\c\n"},
                 "-q value\tquoted (default: \"a\\\"b\\\\c\\n\")"},
        // White space around the usage part is trimmed, Unicode white space included.
        LineCase{{.kind = OptionKind::kBoolean,
                  .names = "w",
                  .usage = " \t padded\xc2\xa0\xe3\x80\x80 "},
                 "-w\tpadded"},
        LineCase{{.kind = OptionKind::kBoolean, .names = "e"}, "-e\t"}));

}  // namespace
}  // namespace cmdline
