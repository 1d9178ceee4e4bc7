#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "cmdline/run.h"
#include "documents.h"

namespace docgen {
namespace {

std::optional<std::string> writeFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    return "cannot write " + path + ": " + std::strerror(errno);
  }
  return std::nullopt;
}

}  // namespace

int generatorMain(std::string_view programName, void (*describe)(cmdline::AppDescriptor&),
                  std::span<const ValueHint> hints, std::span<const Example> examples,
                  std::span<char* const> args) {
  if (args.size() != 3) {
    std::cerr << "usage: " << (args.empty() ? "docgen" : args[0]) << " OUTPUT-DIRECTORY DATE\n";
    return 2;
  }
  cmdline::AppDescriptor app = cmdline::newAppDescriptor(programName);
  describe(app);
  cmdline::completeDescriptor(app);
  AppModel model;
  auto error = buildAppModel(app, hints, model);
  if (!error) {
    error = writeDocuments(model, args[1], args[2], examples);
  }
  if (error) {
    std::cerr << args[0] << ": " << *error << '\n';
    return 1;
  }
  return 0;
}

std::optional<std::string> writeDocuments(const AppModel& app, const std::string& directory,
                                          std::string_view date,
                                          std::span<const Example> examples) {
  const std::string base = directory + "/";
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
