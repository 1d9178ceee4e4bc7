// A small command table of the unit tests' own: the layer's behaviour, not the program's.
#pragma once

#include <string_view>

#include "cmdline/descriptors.h"
#include "cmdline/run_context.h"
#include "cmdline/table_check.h"

namespace cmdline::test_table {

// What the last action saw; the actions are plain functions, so they note it here.
struct ActionRecord {
  const RunContext* context = nullptr;
  bool force = false;
  bool verboseOutside = false;
};
inline ActionRecord lastAction;

inline Result makeAction(const RunContext& context) {
  const OptionSet* const chain[] = {&context.optionSet, &context.parent->optionSet};
  lastAction = {&context, optionBool(context.optionSet, "force"), outerOptionBool(chain, "V")};
  context.output().write("made");
  return std::nullopt;
}

inline Result failingAction(const RunContext&) {
  return Error{ErrorKind::kAction, "it broke"};
}

inline constexpr OptionDescriptor kGlobalOptions[] = {
    {.kind = OptionKind::kBoolean, .names = "verbose, V", .usage = "talk"},
};
inline constexpr OptionDescriptor kMakeOptions[] = {
    {.kind = OptionKind::kText, .names = "out, o", .usage = "where to", .defaultValue = "."},
    {.kind = OptionKind::kBoolean, .names = "force, f", .usage = "overwrite"},
};
inline constexpr std::string_view kMakeAliases[] = {"m"};
inline constexpr CommandDescriptor kCommands[] = {
    {.name = "make",
     .aliases = kMakeAliases,
     .usage = "makes",
     .options = kMakeOptions,
     .action = makeAction},
    {.name = "break", .usage = "fails", .action = failingAction},
};

inline constexpr AppDescriptor kApp = validated({
    .name = "tool",
    .usage = "does things",
    .version = "1.0",
    .options = kGlobalOptions,
    .commands = kCommands,
});

}  // namespace cmdline::test_table
