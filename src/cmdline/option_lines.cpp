#include "cmdline/option_lines.h"

#include "cmdline/run_context.h"
#include "cmdline/text.h"
#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

struct UsageParts {
  std::string_view placeholder;
  std::string_view beforeQuote;  // the usage text is beforeQuote + placeholder + afterQuote
  std::string_view afterQuote;
};

// The first back-quoted word of a usage text names the option's value.
UsageParts splitPlaceholder(std::string_view usage) {
  const std::size_t open = usage.find('`');
  const std::size_t close = open == std::string_view::npos ? open : usage.find('`', open + 1);
  if (close == std::string_view::npos) {
    return {{}, usage, {}};
  }
  // Slices in range by construction: no bounds check, and nothing that could throw.
  const char* const text = usage.data();
  return {{text + open + 1, close - open - 1}, {text, open}, {text + close + 1, usage.size() - close - 1}};
}

}  // namespace

std::string_view optionPlaceholder(const OptionDescriptor& option) {
  const std::string_view placeholder = splitPlaceholder(option.usage).placeholder;
  return placeholder.empty() && option.kind == OptionKind::kText ? "value" : placeholder;
}

void appendOptionNamesPart(TextBuffer& out, const OptionDescriptor& option) {
  const std::string_view placeholder = optionPlaceholder(option);
  bool firstName = true;
  for (std::string_view name : option.names) {
    out.append(firstName ? "" : ", ");
    firstName = false;
    out.append(name.size() == 1 ? "-" : "--");
    out.append(name);
    if (!placeholder.empty()) {
      out.push_back(' ');
      out.append(placeholder);
    }
  }
}

void appendOptionUsagePart(TextBuffer& out, const OptionDescriptor& option) {
  const UsageParts parts = splitPlaceholder(option.usage);
  TextBuffer usage;
  usage.append(parts.beforeQuote);
  usage.append(parts.placeholder);
  usage.append(parts.afterQuote);
  if (option.kind == OptionKind::kText && !option.defaultValue.empty()) {
    usage.append(" (default: ");
    appendQuotedText(usage, option.defaultValue);
    usage.push_back(')');
  }
  out.append(trimWhiteSpace(usage.view()));
}

void appendOptionHelpLine(TextBuffer& out, const OptionDescriptor& option) {
  appendOptionNamesPart(out, option);
  out.push_back('\t');
  appendOptionUsagePart(out, option);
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
