#include <gtest/gtest.h>

#include <string>

#include "cmdline/option_lines.h"
#include "cmdline/text.h"
#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

// The usage part as its rule states it: the usage text without its first pair of
// back-quotes, the default suffix, and all of it trimmed.
std::string usagePartByTheRule(const OptionDescriptor& option) {
  std::string usage(option.usage);
  const std::size_t open = usage.find('`');
  const std::size_t close = open == std::string::npos ? open : usage.find('`', open + 1);
  if (close != std::string::npos) {
    usage.erase(close, 1);
    usage.erase(open, 1);
  }
  TextBuffer composed;
  composed.append(usage);
  if (option.kind == OptionKind::kText && !option.defaultValue.empty()) {
    composed.append(" (default: ");
    appendQuotedText(composed, option.defaultValue);
    composed.push_back(')');
  }
  return std::string(trimWhiteSpace(composed.view()));
}

TEST(OptionUsagePart, IsTheComposedTextTrimmedForEveryEdgeOfWhiteSpace) {
  constexpr std::string_view kUsages[] = {
      "plain",
      "",
      "   ",
      " \t padded \n",
      "\xc2\xa0nbsp around\xc2\xa0",    // U+00A0 at both ends
      "ends in half a character \xc2",  // not valid UTF-8 at the end
      "\xc2\x85",                       // U+0085 alone
      "\xc2`\x85`",                     // the back-quotes part the bytes of U+0085
      " `word` ",
      "``",
      "a single ` stays ",
      "\xe3\x80\x80ideographic space\xe3\x80\x80",
  };
  constexpr std::string_view kDefaults[] = {"", ".", " spaced ", "a\"b"};
  for (const std::string_view usage : kUsages) {
    for (const std::string_view defaultValue : kDefaults) {
      for (const OptionKind kind : {OptionKind::kText, OptionKind::kBoolean}) {
        const OptionDescriptor option{
            .kind = kind, .names = "name, n", .usage = usage, .defaultValue = defaultValue};
        TextBuffer part;
        appendOptionUsagePart(part, option);
        EXPECT_EQ(part.view(), usagePartByTheRule(option))
            << testing::PrintToString(usage) << " " << testing::PrintToString(defaultValue);
        // The help line holds the same part after its TAB.
        TextBuffer line;
        appendOptionHelpLine(line, option);
        const std::string_view lineView = line.view();
        EXPECT_EQ(lineView.substr(lineView.find('\t') + 1), part.view());
      }
    }
  }
}

}  // namespace
}  // namespace cmdline
