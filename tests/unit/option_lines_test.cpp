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
        LineCase{{OptionKind::kText, "checkout, b", "branch, tag or commit to checkout", ""},
                 "--checkout value, -b value\tbranch, tag or commit to checkout"},
        LineCase{{OptionKind::kText, "path, o", "where", "."},
                 "--path value, -o value\twhere (default: \".\")"},
        LineCase{{OptionKind::kBoolean, "force, f", "overwrite", "ignored"},
                 "--force, -f\toverwrite"},
        LineCase{{OptionKind::kBoolean, "V, verbose", "talk", ""}, "-V, --verbose\ttalk"},
        // The first back-quoted word is the placeholder, for boolean options too.
        LineCase{{OptionKind::kBoolean, "load, l", "load `FILE` and `MORE`", ""},
                 "--load FILE, -l FILE\tload FILE and `MORE`"},
        LineCase{{OptionKind::kText, "x", "a single ` stays", ""}, "-x value\ta single ` stays"},
        LineCase{{OptionKind::kText, "q", "quoted", "a\"b\\c\n"},
                 "-q value\tquoted (default: \"a\\\"b\\\\c\\n\")"},
        // White space around the usage part is trimmed, Unicode white space included.
        LineCase{{OptionKind::kBoolean, "w", " \t padded\xc2\xa0\xe3\x80\x80 ", ""}, "-w\tpadded"},
        LineCase{{OptionKind::kBoolean, "e", "", ""}, "-e\t"}));

}  // namespace
}  // namespace cmdline
