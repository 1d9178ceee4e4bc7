#include "cmdline/option_lines.h"

#include "cmdline/text.h"
#include "cmdline/text_buffer.h"

namespace cmdline {

void appendOptionUsagePart(TextBuffer& out, const OptionDescriptor& option) {
  // The usage text loses its back-quotes, which may join the bytes around them into a
  // character that trimming removes: the part is composed first, then trimmed.
  const UsageParts parts = option.usageParts();
  TextBuffer composed;
  composed.append(parts.beforeQuote);
  composed.append(parts.placeholder);
  composed.append(parts.afterQuote);
  if (option.kind == OptionKind::kText && !option.defaultValue.empty()) {
    composed.append(" (default: ");
    appendQuotedText(composed, option.defaultValue);
    composed.append(")");
  }
  out.append(trimWhiteSpace(composed.view()));
}

void appendOptionHelpLine(TextBuffer& out, const OptionDescriptor& option) {
  const std::string_view placeholder = option.placeholder();
  for (std::size_t index = 0; index < option.names.size(); ++index) {
    if (index != 0) {
      out.append(", ");
    }
    const DashedName name = dashedName(option.names[index]);
    out.append(name.dashes);
    out.append(name.name);
    if (!placeholder.empty()) {
      out.append(" ");
      out.append(placeholder);
    }
  }
  out.append("\t");
  appendOptionUsagePart(out, option);
}

}  // namespace cmdline
