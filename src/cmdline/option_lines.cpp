#include "cmdline/option_lines.h"

#include "cmdline/option_set.h"
#include "cmdline/output_stream.h"
#include "cmdline/run.h"
#include "cmdline/text.h"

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
  return {usage.substr(open + 1, close - open - 1), usage.substr(0, open), usage.substr(close + 1)};
}

}  // namespace

std::string optionHelpLine(const OptionDescriptor& option) {
  const UsageParts parts = splitPlaceholder(option.usage);
  std::string_view placeholder = parts.placeholder;
  if (placeholder.empty() && option.kind == OptionKind::kText) {
    placeholder = "value";
  }

  std::string line;
  // Room for the names with their dashes and placeholders, the TAB and the usage part, so
  // that the pieces are not copied again and again as the line grows.
  line.reserve(2 * option.name.size() + 4 * placeholder.size() + option.usage.size() +
               option.defaultValue.size() + 32);
  bool firstName = true;
  for (std::string_view name : splitOptionNames(option.name)) {
    line += firstName ? "" : ", ";
    firstName = false;
    line += name.size() == 1 ? "-" : "--";
    line += name;
    if (!placeholder.empty()) {
      line += ' ';
      line += placeholder;
    }
  }
  line += '\t';

  std::string usage;
  usage.reserve(option.usage.size() + option.defaultValue.size() + 16);
  usage += parts.beforeQuote;
  usage += parts.placeholder;
  usage += parts.afterQuote;
  if (option.kind == OptionKind::kText && !option.defaultValue.empty()) {
    usage += " (default: ";
    appendQuotedText(usage, option.defaultValue);
    usage += ')';
  }
  line += trimWhiteSpace(usage);
  return line;
}

void showVersion(const RunContext& context) {
  // A failed version line is not reported: the run ends the same either way.
  writeJoined(*context.app.output, {context.app.name, " version ", context.app.version, "\n"});
}

}  // namespace cmdline
