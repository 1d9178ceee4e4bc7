// The command lines of brickwise's man page EXAMPLES, true to what this version does: each
// command checks its command line and acknowledges with one word.
#pragma once

#include "documents.h"

namespace docgen {

inline constexpr Example kBrickwiseExamples[] = {
    {"build mytemplate",
     "Builds a new project from the template mytemplate into the current directory. At this "
     "version the command only checks its command line and prints Build.",
     "Build."},
    {"build -c my.toml -o out --force mytemplate",
     "The same with the config file my.toml, into the directory out, overwriting it if it "
     "exists; also only prints Build.",
     "Build."},
    {"build mytemplate -o out",
     "Options may follow the template name: the same as brickwise build -o out mytemplate.",
     "Build."},
    {"-V list -l",
     "Lists the templates in the cache with their long descriptions, with debugging "
     "information (a global option, before the command). At this version it prints List.",
     "List."},
    {"help build",
     "Shows the help screen of build, its usage line and options, as brickwise build --help "
     "does.",
     "NAME:\n   brickwise build - "},
    {"--version", "Prints the version line.", "brickwise version "},
};

}  // namespace docgen
