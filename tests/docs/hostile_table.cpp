/*
 * Supplies a fixed command table whose strings are full of quotes, dollars, back-quotes, colons
 * and backslashes, so that a generator reading it must escape them. Constant arrays of options,
 * aliases and commands come first, because the application descriptor at the end refers to them.
 * The accessor returns a reference to that one constant object, which lives as long as the
 * program.
 */
#include "hostile_table.h"

namespace docgen_test {
namespace {

using cmdline::OptionDescriptor;
using cmdline::OptionKind;
using cmdline::ValueKind;

constexpr cmdline::Author kAuthors[] = {{"O'Brien $USER `id`", "o'b@example.com"}};

constexpr OptionDescriptor kGlobalOptions[] = {
    {
        .kind = OptionKind::kText,
        .valueKind = ValueKind::kFile,
        .names = "where, w",
        .usage = "a `DIR`ectory: $PWD's",
        .defaultValue = "~/it's:$HOME",
    },
    {.kind = OptionKind::kBoolean, .names = "loud, L", .usage = "say \"it\" 'loud'; `echo`"},
};

// The defaults include a quote next to a colon and a lone backslash, which would escape a closing
// quote placed straight after it.
constexpr OptionDescriptor kGoOptions[] = {
    {
        .kind = OptionKind::kText,
        .valueKind = ValueKind::kFile,
        .names = "file, F",
        .usage = "read `FILE` (it's: $X)",
        .defaultValue = "a'b:c",
    },
    {
        .kind = OptionKind::kText,
        .valueKind = ValueKind::kDirectory,
        .names = "dir, D",
        .usage = "a dir; \\ backslash: 'q'",
    },
    {.kind = OptionKind::kText,
     .names = "ref, R",
     .usage = "'ref' $(nothing) ${x}",
     .defaultValue = "\\"},
    {.kind = OptionKind::kBoolean, .names = "dry-run, n", .usage = ".leading dot\nnew line"},
};

constexpr std::string_view kGoAliases[] = {"it's", "$x", "a:b"};

constexpr cmdline::CommandDescriptor kCommands[] = {
    {
        .name = "go",
        .aliases = kGoAliases,
        .usage = "go: it's `now` $HOME",
        .usageText = "hostile go [--it's] `x` $y \\ \"z\" .dot",
        .options = kGoOptions,
    },
    {.name = "plain"},
};

constexpr cmdline::AppDescriptor kHostileApplication{
    .name = "hostile",
    .usage = "it's `not` $HOME: \"quoted\" \\ back",
    .version = "1'$x`",
    .authors = kAuthors,
    .copyright = "(c) $(date) 'now' \\fB \xe2\x98\x83",
    .options = kGlobalOptions,
    .commands = kCommands,
};

}  // namespace

const cmdline::AppDescriptor& hostileApplication() {
  return kHostileApplication;
}

}  // namespace docgen_test
