#include "hostile_table.h"

namespace docgen_test {

using cmdline::OptionKind;

void describeHostileApplication(cmdline::AppDescriptor& app) {
  app.name = "hostile";
  app.version = "1'$x`";
  app.usage = "it's `not` $HOME: \"quoted\" \\ back";
  app.authors = {{"O'Brien $USER `id`", "o'b@example.com"}};
  app.copyright = "(c) $(date) 'now' \\fB \xe2\x98\x83";
  app.options = {
      {OptionKind::kText, "where, w", "a `DIR`ectory: $PWD's", "~/it's:$HOME"},
      {OptionKind::kBoolean, "loud, L", "say \"it\" 'loud'; `echo`"},
  };
  app.commands = {
      {
          .name = "go",
          .aliases = {"it's", "$x", "a:b"},
          .usage = "go: it's `now` $HOME",
          .usageText = "hostile go [--it's] `x` $y \\ \"z\" .dot",
          .options =
              {
                  {OptionKind::kText, "file, F", "read `FILE` (it's: $X)", "a'b:c"},
                  {OptionKind::kText, "dir, D", "a dir; \\ backslash: 'q'", ""},
                  {OptionKind::kText, "ref, R", "'ref' $(nothing) ${x}", "\\"},
                  {OptionKind::kBoolean, "dry-run, n", ".leading dot\nnew line"},
              },
      },
      {.name = "plain"},
  };
}

std::span<const docgen::ValueHint> hostileValueHints() {
  static constexpr docgen::ValueHint kHints[] = {
      {"where", docgen::ValueKind::kFile},
      {"file", docgen::ValueKind::kFile},
      {"dir", docgen::ValueKind::kDirectory},
      {"ref", docgen::ValueKind::kNothing},
  };
  return kHints;
}

}  // namespace docgen_test
