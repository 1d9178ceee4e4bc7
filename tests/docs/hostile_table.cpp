#include "hostile_table.h"

namespace docgen_test {
namespace {

using cmdline::OptionDescriptor;
using cmdline::OptionKind;
using cmdline::ValueKind;

constexpr cmdline::Author kAuthors[] = {{"O'Brien $USER `id`", "o'b@example.com"}};

constexpr OptionDescriptor kGlobalOptions[] = {
    {OptionKind::kText, "where, w", "a `DIR`ectory: $PWD's", "~/it's:$HOME", ValueKind::kFile},
    {OptionKind::kBoolean, "loud, L", "say \"it\" 'loud'; `echo`"},
};

constexpr OptionDescriptor kGoOptions[] = {
    {OptionKind::kText, "file, F", "read `FILE` (it's: $X)", "a'b:c", ValueKind::kFile},
    {OptionKind::kText, "dir, D", "a dir; \\ backslash: 'q'", "", ValueKind::kDirectory},
    {OptionKind::kText, "ref, R", "'ref' $(nothing) ${x}", "\\"},
    {OptionKind::kBoolean, "dry-run, n", ".leading dot\nnew line"},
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
