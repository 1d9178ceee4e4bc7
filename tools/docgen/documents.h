// The generated documents, each as one text, and writing them all into one directory.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "command_model.h"

namespace docgen {

// A command line of the man page's EXAMPLES section.
struct Example {
  std::string_view commandLine;  // what follows the program name, as typed at a shell prompt
  std::string_view description;  // what the program does with it
  // The beginning of what it writes to standard output: the tests run every example.
  std::string_view output;
};

// man(7) source of section 1; `date` goes into the title line.
std::string manPage(const AppModel& app, std::string_view date, std::span<const Example> examples);

// Completion scripts. Each completes the commands, their options and option values as the
// program's grammar reads them; see the comments in the scripts themselves.
std::string bashCompletion(const AppModel& app);
std::string zshCompletion(const AppModel& app);
std::string fishCompletion(const AppModel& app);

// The whole generator program: writes the documents of `app`, with `examples` in the man
// page, into args[1] with the man page date args[2]. Returns the process exit status.
int generatorMain(const cmdline::AppDescriptor& app, std::span<const Example> examples,
                  std::span<char* const> args);

// Writes NAME.1, NAME.bash, _NAME and NAME.fish into `directory`, NAME being the
// application's name. Returns what failed, if anything.
std::optional<std::string> writeDocuments(const AppModel& app, const std::string& directory,
                                          std::string_view date, std::span<const Example> examples);

}  // namespace docgen
