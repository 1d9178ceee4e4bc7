// Compiled twice: as it stands it must build; with BREAK_TABLE, two options of one command
// share the name "f", and the table check must stop the build, naming that problem.
#include "cmdline/table_check.h"

namespace {

using cmdline::OptionDescriptor;
using cmdline::OptionKind;

#ifdef BREAK_TABLE
constexpr std::string_view kSecondName = "fast, f";
#else
constexpr std::string_view kSecondName = "fast, F";
#endif

constexpr OptionDescriptor kOptions[] = {
    {.kind = OptionKind::kBoolean, .names = "force, f", .usage = "overwrite"},
    {.kind = OptionKind::kBoolean,
     .names = cmdline::splitOptionNames(kSecondName),
     .usage = "hurry"},
};
constexpr cmdline::CommandDescriptor kCommands[] = {{.name = "go", .options = kOptions}};

[[maybe_unused]] constexpr cmdline::AppDescriptor kApp =
    cmdline::validated({.name = "checked", .commands = kCommands});

}  // namespace
