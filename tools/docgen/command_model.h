// What the man page and the completion scripts are written from: the completed command
// table, with each option's help-line texts and what kind of value it takes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cmdline/descriptors.h"

namespace docgen {

struct OptionModel {
  std::vector<std::string> names;  // without dashes, in declared order
  std::string placeholder;         // shown after each name; empty when there is none
  std::string description;         // the help line's usage part, default included
  bool takesValue = false;
  // What the value names, and so what shells propose for it; kText for no value.
  cmdline::ValueKind valueKind = cmdline::ValueKind::kText;
};

struct CommandModel {
  std::string name;
  std::vector<std::string> aliases;
  std::string usage;                 // the one-line description
  std::string usageLine;             // as the command's help screen shows it
  std::vector<OptionModel> options;  // declared options, without the built-in help option
  bool takesHelpTopic = false;       // the built-in help command: its argument is a command
};

struct AppModel {
  std::string name;
  std::string version;
  std::string usage;
  std::string synopsis;              // the application help screen's usage line, without the name
  std::vector<std::string> authors;  // "name <email>"
  std::string copyright;
  std::vector<OptionModel> globalOptions;
  std::vector<CommandModel> commands;
  OptionModel commandHelpOption;  // every command accepts it, though help screens omit it
};

// The name with its dashes, by the layer's rule (cmdline::dashedName), as help screens show it.
std::string dashedName(std::string_view name);

// The model of a table as a run sees it, the layer's built-ins beside the table's entries.
// Every text comes from the layer's own functions, so documents and help screens agree.
AppModel buildAppModel(const cmdline::AppDescriptor& app);

}  // namespace docgen
