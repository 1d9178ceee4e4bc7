#include "app/command_table.h"

#include <string_view>

#include "brickwise/version.h"
#include "cmdline/help_command.h"
#include "cmdline/run_context.h"
#include "cmdline/table_check.h"

namespace brickwise {
namespace {

using cmdline::OptionDescriptor;
using cmdline::OptionKind;
using cmdline::ValueKind;

// The actions only acknowledge; options are parsed and validated but not acted on yet.
template <const char* kWord>
cmdline::Result acknowledge(const cmdline::RunContext& context) {
  // The write's outcome is dropped and the action still succeeds. exitStatusFor takes refused
  // writes separately and turns a 0 into 1.
  context.output().write(kWord);
  return std::nullopt;
}

// Named arrays, because a string literal cannot be a template argument; each one gives acknowledge
// its own instantiation, whose address fits CommandAction.
constexpr char kBuildWord[] = "Build.";
constexpr char kListWord[] = "List.";
constexpr char kFetchWord[] = "Fetch.";

constexpr OptionDescriptor kUpdateOption{
    .kind = OptionKind::kBoolean,
    .names = "update, u",
    .usage = "update the template local template if it is already present",
};

// The short name is a capital V because the built-in version option answers to "v", and
// applicationOptions leaves that one out only for an entirely equal descriptor.
constexpr OptionDescriptor kGlobalOptions[] = {
    {.kind = OptionKind::kBoolean, .names = "verbose, V", .usage = "print debugging information"},
};

constexpr OptionDescriptor kBuildOptions[] = {
    {
        .kind = OptionKind::kText,
        .valueKind = ValueKind::kFile,
        .names = "config, c",
        .usage = "specify alternative brickwise config file",
        .defaultValue = "brickwise.[toml|json|yaml]",
    },
    {
        .kind = OptionKind::kText,
        .valueKind = ValueKind::kDirectory,
        .names = "path, o",
        .usage = "specify path to directory into which project will be written",
        .defaultValue = ".",
    },
    {
        .kind = OptionKind::kBoolean,
        .names = "force, f",
        .usage = "overwrite if output directory exists",
    },
    kUpdateOption,
    {
        .kind = OptionKind::kText,
        .names = "checkout, b",
        .usage = "branch, tag or commit to checkout",
    },
    {
        .kind = OptionKind::kBoolean,
        .names = "noprompt, x",
        .usage = "do not prompt for input, use the brickwise config file only",
    },
    {
        .kind = OptionKind::kBoolean,
        .names = "replay, r",
        .usage = "use replay file, if any",
    },
};

constexpr OptionDescriptor kListOptions[] = {
    {
        .kind = OptionKind::kBoolean,
        .names = "long, l",
        .usage = "show the long description, if available",
    },
    {
        .kind = OptionKind::kBoolean,
        .names = "prompts, p",
        .usage = "show the template prompts, if available",
    },
};

constexpr OptionDescriptor kFetchOptions[] = {kUpdateOption};

// Command aliases and option names are looked up separately, so "l" can name the list command and
// also its long option. "h" already belongs to the built-in help command.
constexpr std::string_view kBuildAliases[] = {"b"};
constexpr std::string_view kListAliases[] = {"l"};
constexpr std::string_view kFetchAliases[] = {"f"};

constexpr cmdline::CommandDescriptor kCommands[] = {
    {
        .name = "build",
        .aliases = kBuildAliases,
        .usage = "build a new project from a brickwise template",
        .usageText = "brickwise build [options] [template name or url] [key=value ...]",
        .options = kBuildOptions,
        .action = acknowledge<kBuildWord>,
    },
    {
        .name = "list",
        .aliases = kListAliases,
        .usage = "list all brickwise templates in your cache, with optional filter",
        .usageText = "brickwise list [options] [search expression]",
        .options = kListOptions,
        .action = acknowledge<kListWord>,
    },
    {
        .name = "fetch",
        .aliases = kFetchAliases,
        .usage = "fetch and store, but do not run, a template",
        .usageText = "brickwise fetch [options] [template url]",
        .options = kFetchOptions,
        .action = acknowledge<kFetchWord>,
    },
};

constexpr cmdline::Author kAuthors[] = {{"Mara Quellbrunn", "mara.quellbrunn@brickwise.dev"}};

// No defaultAction is set, so a command line without a command runs the built-in help action.
constexpr cmdline::AppDescriptor kApplication = cmdline::validated({
    .name = kProgramName,
    .usage = "generate a new project from a project template",
    .version = kVersion,
    .authors = kAuthors,
    .copyright = "(c) 2026 The brickwise authors",
    .options = kGlobalOptions,
    .commands = kCommands,
});

constexpr cmdline::Application kServedApplication = cmdline::servedApplication(kApplication);

}  // namespace

const cmdline::Application& application() {
  return kServedApplication;
}

}  // namespace brickwise
