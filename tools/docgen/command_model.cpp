#include "command_model.h"

#include "cmdline/application.h"
#include "cmdline/help_command.h"
#include "cmdline/help_screens.h"
#include "cmdline/option_lines.h"
#include "cmdline/text_buffer.h"

namespace docgen {
namespace {

OptionModel optionModel(const cmdline::OptionDescriptor& option) {
  OptionModel model;
  model.names.assign(option.names.begin(), option.names.end());
  model.placeholder = option.placeholder();
  cmdline::TextBuffer description;
  cmdline::appendOptionUsagePart(description, option);
  model.description = description.view();
  model.takesValue = option.kind == cmdline::OptionKind::kText;
  // The descriptor's value kind means something for text options only.
  model.valueKind = model.takesValue ? option.valueKind : cmdline::ValueKind::kText;
  return model;
}

template <class Options>
std::vector<OptionModel> optionModels(const Options& options) {
  std::vector<OptionModel> models;
  for (const cmdline::OptionDescriptor& option : options) {
    models.push_back(optionModel(option));
  }
  return models;
}

}  // namespace

std::string dashedName(std::string_view name) {
  const cmdline::DashedName dashed = cmdline::dashedName(name);
  return std::string(dashed.dashes) + std::string(dashed.name);
}

AppModel buildAppModel(const cmdline::AppDescriptor& app) {
  const cmdline::Application served = cmdline::servedApplication(app);
  const cmdline::CommandList& commands = served.commands;
  const cmdline::OptionList& options = served.options;
  AppModel model;
  model.name = app.name;
  model.version = app.version;
  model.usage = app.usage;
  cmdline::TextBuffer synopsis;
  cmdline::appendAppSynopsis(synopsis, options, commands);
  model.synopsis = synopsis.view();
  for (const cmdline::Author& author : app.authors) {
    std::string& text = model.authors.emplace_back(author.name);
    if (!author.email.empty()) {
      text += " <" + std::string(author.email) + ">";
    }
  }
  model.copyright = app.copyright;
  model.globalOptions = optionModels(options);
  for (const cmdline::CommandDescriptor& command : commands) {
    CommandModel& commandModel = model.commands.emplace_back();
    commandModel.name = command.name;
    commandModel.aliases.assign(command.aliases.begin(), command.aliases.end());
    commandModel.usage = command.usage;
    cmdline::TextBuffer usageLine;
    cmdline::appendCommandUsageLine(usageLine, command, app.name);
    commandModel.usageLine = usageLine.view();
    commandModel.takesHelpTopic = &command == &cmdline::kHelpCommand;
    commandModel.options = optionModels(command.options);
  }
  model.commandHelpOption = optionModel(cmdline::kHelpOption);
  return model;
}

}  // namespace docgen
