#include "app/command_table.h"

#include <iterator>

#include "cmdline/run.h"

namespace brickwise {
namespace {

using cmdline::OptionDescriptor;
using cmdline::OptionKind;

// The actions only acknowledge; options are parsed and validated but not acted on yet.
cmdline::CommandAction acknowledge(std::string_view word) {
  return [word](const cmdline::RunContext& context) -> cmdline::Result {
    context.app.output->write(word);
    return std::nullopt;
  };
}

const OptionDescriptor kUpdateOption{OptionKind::kBoolean, "update, u",
                                     "update the template local template if it is already present"};

}  // namespace

void describeApplication(cmdline::AppDescriptor& app) {
  app.name = kProgramName;
  app.version = "0.2";
  app.usage = "generate a new project from a project template";
  app.authors = {{"Mara Quellbrunn", "mara.quellbrunn@brickwise.dev"}};
  app.copyright = "(c) 2026 The brickwise authors";
  app.options = {
      {OptionKind::kBoolean, "verbose, V", "print debugging information"},
  };
  // Moved in: a braced list would copy each command's lists once more.
  cmdline::CommandDescriptor commands[] = {
      {
          .name = "build",
          .aliases = {"b"},
          .usage = "build a new project from a brickwise template",
          .usageText = "brickwise build [options] [template name or url] [key=value ...]",
          .options =
              {
                  {OptionKind::kText, "config, c", "specify alternative brickwise config file",
                   "brickwise.[toml|json|yaml]"},
                  {OptionKind::kText, "path, o",
                   "specify path to directory into which project will be written", "."},
                  {OptionKind::kBoolean, "force, f", "overwrite if output directory exists"},
                  kUpdateOption,
                  {OptionKind::kText, "checkout, b", "branch, tag or commit to checkout"},
                  {OptionKind::kBoolean, "noprompt, x",
                   "do not prompt for input, use the brickwise config file only"},
                  {OptionKind::kBoolean, "replay, r", "use replay file, if any"},
              },
          .action = acknowledge("Build."),
      },
      {
          .name = "list",
          .aliases = {"l"},
          .usage = "list all brickwise templates in your cache, with optional filter",
          .usageText = "brickwise list [options] [search expression]",
          .options =
              {
                  {OptionKind::kBoolean, "long, l", "show the long description, if available"},
                  {OptionKind::kBoolean, "prompts, p", "show the template prompts, if available"},
              },
          .action = acknowledge("List."),
      },
      {
          .name = "fetch",
          .aliases = {"f"},
          .usage = "fetch and store, but do not run, a template",
          .usageText = "brickwise fetch [options] [template url]",
          .options = {kUpdateOption},
          .action = acknowledge("Fetch."),
      },
  };
  // With room for the built-in help command, which the layer appends.
  app.commands.reserve(std::size(commands) + 1);
  app.commands.assign(std::make_move_iterator(std::begin(commands)),
                      std::make_move_iterator(std::end(commands)));
}

}  // namespace brickwise
