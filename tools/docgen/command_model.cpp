#include "command_model.h"

#include <algorithm>

#include "cmdline/option_lines.h"
#include "cmdline/option_set.h"
#include "cmdline/run.h"

namespace docgen {
namespace {

// The help line of the option under its first name alone: its names part is then that
// name and at most one placeholder, so the placeholder can be read off exactly.
void readHelpLine(const cmdline::OptionDescriptor& option, OptionModel& model) {
  cmdline::OptionDescriptor single = option;
  single.name = model.names.front();
  const std::string line = cmdline::optionHelpLine(single);
  const std::size_t namesEnd = dashedName(model.names.front()).size();
  std::size_t tab = line.find('\t', namesEnd);
  if (tab == std::string::npos) {
    tab = line.size();
  }
  if (namesEnd < tab) {
    model.placeholder = line.substr(namesEnd + 1, tab - namesEnd - 1);
  }
  if (tab < line.size()) {
    model.description = line.substr(tab + 1);
  }
}

struct HintUse {
  std::span<const ValueHint> hints;
  std::vector<bool> used;
};

std::optional<std::string> buildOption(const cmdline::OptionDescriptor& option, HintUse& hints,
                                       OptionModel& model) {
  for (std::string_view name : cmdline::splitOptionNames(option.name)) {
    if (name.empty()) {
      return "option \"" + std::string(option.name) + "\" has an empty name";
    }
    model.names.emplace_back(name);
  }
  if (model.names.empty()) {
    return std::string("an option without a name");
  }
  readHelpLine(option, model);
  model.takesValue = option.kind == cmdline::OptionKind::kText;
  for (std::size_t index = 0; index < hints.hints.size(); ++index) {
    if (hints.hints[index].option != model.names.front()) {
      continue;
    }
    if (!model.takesValue) {
      return "the value hint for " + dashedName(model.names.front()) +
             " names an option that takes no value";
    }
    hints.used[index] = true;
    model.valueKind = hints.hints[index].kind;
    return std::nullopt;
  }
  if (model.takesValue) {
    return "no value hint for " + dashedName(model.names.front()) +
           ", which takes a value: say what its value is";
  }
  return std::nullopt;
}

std::optional<std::string> buildOptions(std::span<const cmdline::OptionDescriptor> options,
                                        HintUse& hints, std::vector<OptionModel>& models) {
  for (const cmdline::OptionDescriptor& option : options) {
    OptionModel& model = models.emplace_back();
    if (auto error = buildOption(option, hints, model)) {
      return error;
    }
  }
  return std::nullopt;
}

// The USAGE line of a command's help screen.
std::string usageLine(const cmdline::CommandDescriptor& command) {
  if (!command.usageText.empty()) {
    return std::string(command.usageText);
  }
  std::string line = command.helpName;
  if (!command.options.empty()) {
    line += " [command options]";
  }
  line += ' ';
  line += command.argsUsage.empty() ? std::string_view("[arguments...]") : command.argsUsage;
  return line;
}

// The USAGE line of the application help screen, after the name.
std::string synopsis(const cmdline::AppDescriptor& app) {
  std::string line;
  if (!app.options.empty()) {
    line += "[global options] ";
  }
  if (!app.commands.empty()) {
    line += "command [command options] ";
  }
  line += "[arguments...]";
  return line;
}

}  // namespace

std::string dashedName(std::string_view name) {
  return (name.size() == 1 ? "-" : "--") + std::string(name);
}

std::optional<std::string> buildAppModel(const cmdline::AppDescriptor& app,
                                         std::span<const ValueHint> hints, AppModel& model) {
  HintUse use{hints, std::vector<bool>(hints.size(), false)};
  model.name = app.name;
  model.version = app.version;
  model.usage = app.usage;
  model.synopsis = synopsis(app);
  for (const cmdline::Author& author : app.authors) {
    std::string& text = model.authors.emplace_back(author.name);
    if (!author.email.empty()) {
      text += " <" + std::string(author.email) + ">";
    }
  }
  model.copyright = app.copyright;
  if (auto error = buildOptions(app.options, use, model.globalOptions)) {
    return "global option: " + *error;
  }
  const std::string_view helpCommandName = cmdline::builtinHelpCommand().name;
  for (const cmdline::CommandDescriptor& command : app.commands) {
    CommandModel& commandModel = model.commands.emplace_back();
    commandModel.name = command.name;
    commandModel.aliases.assign(command.aliases.begin(), command.aliases.end());
    commandModel.usage = command.usage;
    commandModel.usageLine = usageLine(command);
    commandModel.takesHelpTopic = command.name == helpCommandName;
    if (auto error = buildOptions(command.options, use, commandModel.options)) {
      return "command " + commandModel.name + ": " + *error;
    }
  }
  HintUse noHints{};
  if (auto error = buildOption(cmdline::builtinHelpOption(), noHints, model.commandHelpOption)) {
    return "help option: " + *error;
  }
  const auto unused = std::find(use.used.begin(), use.used.end(), false);
  if (unused != use.used.end()) {
    const ValueHint& hint = hints[static_cast<std::size_t>(unused - use.used.begin())];
    return "the value hint for " + dashedName(hint.option) + " names no option";
  }
  return std::nullopt;
}

}  // namespace docgen
