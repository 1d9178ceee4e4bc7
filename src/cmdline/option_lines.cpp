#include "cmdline/option_lines.h"

#include "cmdline/column_aligner.h"
#include "cmdline/run_context.h"
#include "cmdline/text.h"
#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

// Each name with its dashes and the value placeholder, joined with ", ":
// "--config value, -c value".
void appendNamesPart(ScreenText& out, const OptionDescriptor& option,
                     std::string_view placeholder) {
  for (std::size_t index = 0; index < option.names.size(); ++index) {
    if (index != 0) {
      out.words(", ");
    }
    const DashedName name = dashedName(option.names[index]);
    out.words(name.dashes);
    out.tableText(name.name);
    if (!placeholder.empty()) {
      out.words(" ");
      out.tableText(placeholder);
    }
  }
}

// Most usage texts begin and end with a visible ASCII character, which is no white space.
std::string_view trimmedUsage(std::string_view usage) {
  const auto isVisibleAscii = [](char c) { return c > ' ' && c < '\x7f'; };
  if (!usage.empty() && isVisibleAscii(usage.front()) && isVisibleAscii(usage.back())) {
    return usage;
  }
  return trimWhiteSpace(usage);
}

void appendUsagePart(ScreenText& out, const OptionDescriptor& option, const UsageParts& parts) {
  const bool hasDefault = option.kind == OptionKind::kText && !option.defaultValue.empty();
  const std::string_view usage = option.usage;
  if (parts.beforeQuote.size() != usage.size()) {
    // The usage text loses its back-quotes, which may join the bytes around them into a
    // character that trimming removes: the text is composed first, then trimmed.
    TextBuffer composed;
    composed.append(parts.beforeQuote);
    composed.append(parts.placeholder);
    composed.append(parts.afterQuote);
    if (hasDefault) {
      composed.append(" (default: ");
      appendQuotedText(composed, option.defaultValue);
      composed.push_back(')');
    }
    out.tableText(trimWhiteSpace(composed.view()));
    return;
  }
  const std::string_view trimmed = trimmedUsage(usage);
  if (!hasDefault) {
    out.tableText(trimmed);
    return;
  }
  // The suffix ends in ")", so only the usage text's leading white space goes; when that
  // is all it holds, the space that opens the suffix goes too.
  if (trimmed.empty()) {
    out.words("(default: ");
  } else {
    out.tableText(std::string_view(trimmed.data(), usage.data() + usage.size() - trimmed.data()));
    out.words(" (default: ");
  }
  out.quoted(option.defaultValue);
  out.words(")");
}

}  // namespace

void appendOptionUsagePart(ScreenText& out, const OptionDescriptor& option) {
  appendUsagePart(out, option, option.usageParts());
}

void appendOptionHelpLine(ScreenText& out, const OptionDescriptor& option) {
  const UsageParts parts = option.usageParts();
  appendNamesPart(out, option, option.placeholder(parts));
  out.endCell();
  appendUsagePart(out, option, parts);
}

void showVersion(const RunContext& context) {
  const AppDescriptor& app = context.invocation.app;
  TextBuffer line;
  line.append(app.name);
  line.append(" version ");
  line.append(app.version);
  line.push_back('\n');
  // A failed version line is not reported: the run ends the same either way.
  context.output().write(line.view());
}

}  // namespace cmdline
