// A command table whose texts hold everything that breaks a script or a man page written
// without quoting: quotes, colons, dollars, back-quotes, backslashes, line breaks.
#pragma once

#include <string_view>

#include "cmdline/descriptors.h"
#include "documents.h"

namespace docgen_test {

inline constexpr std::string_view kHostileTexts[] = {
    "it's",
    "''",
    "'\\''",
    "a:b:c",
    "\\:",
    "$HOME ${PATH} $(echo expanded) $((1+1)) $",
    "`echo expanded`",
    "back\\slash \\\\ \\' \\\" \\n",
    "trailing backslash \\",
    "\"double\" quotes",
    "semi; colon & amp | pipe > gt < lt",
    "glob * ? [a-z] {a,b} ~user",
    "!history !! ^caret",
    "# hash",
    "%s %d %% %q",
    "line\nbreak and\ttab",
    "\xc3\xbc\xc3\xb1\xc3\xad\xc2\xa9 \xe2\x80\x94 \xe2\x98\x83",
    "-leading dash",
    ".leading dot",
    "'leading quote",
    " leading and trailing space ",
    "\\fBbold\\fR \\(dq .TH x",
    "",
};

// Application "hostile": a global option taking a file, a command "go" whose aliases are
// "it's", "$x" and "a:b" and whose options take a file, a directory and a plain text, and a
// command "plain" with no usage and no options. Every text is hostile. It is checked at run
// time, by the same check that refuses a bad table when it is compiled.
const cmdline::AppDescriptor& hostileApplication();

// Examples whose command lines and descriptions hold shell quoting and roff's own characters.
inline constexpr docgen::Example kHostileExamples[] = {
    {"go --file 'it'\\''s' \\$x \"a:b\" -- -n", ".dot 'quote' \\fB `now` $HOME \\", ""},
    {"plain", "-leading dash", ""},
};

}  // namespace docgen_test
