/*
 * Checks the command line and the command table, builds the model from the table, and writes a man
 * page and the bash, zsh and fish completions into one directory. The first failure ends the run
 * with status 1, and files written before it stay there.
 */
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "cmdline/table_check.h"
#include "documents.h"

namespace docgen {
namespace {

std::optional<std::string> writeFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing flushes what is still buffered, so a write that fails this late also shows in the
  // stream state tested next.
  file.close();
  if (!file) {
    return "cannot write " + path + ": " + std::strerror(errno);
  }
  return std::nullopt;
}

}  // namespace

int generatorMain(const cmdline::AppDescriptor& app, std::span<const Example> examples,
                  std::span<char* const> args) {
  if (args.size() != 3) {
    std::cerr << "usage: " << (args.empty() ? "docgen" : args[0]) << " OUTPUT-DIRECTORY DATE\n";
    return 2;
  }
  if (cmdline::checkTable(app)) {
    std::cerr << args[0] << ": the command table breaks the layer's rules (cmdline::checkTable)\n";
    return 1;
  }
  if (const auto error = writeDocuments(buildAppModel(app), args[1], args[2], examples)) {
    std::cerr << args[0] << ": " << *error << '\n';
    return 1;
  }
  return 0;
}

std::optional<std::string> writeDocuments(const AppModel& app, const std::string& directory,
                                          std::string_view date,
                                          std::span<const Example> examples) {
  const std::string base = directory + "/";
  // All four texts are built before the first file is opened. For a program named tool the paths
  // end in tool.1, tool.bash, _tool and tool.fish.
  const std::pair<std::string, std::string> files[] = {
      {base + app.name + ".1", manPage(app, date, examples)},
      {base + app.name + ".bash", bashCompletion(app)},
      {base + "_" + app.name, zshCompletion(app)},
      {base + app.name + ".fish", fishCompletion(app)},
  };
  for (const auto& [path, text] : files) {
    if (auto error = writeFile(path, text)) {
      return error;
    }
  }
  return std::nullopt;
}

}  // namespace docgen
