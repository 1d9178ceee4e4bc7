// Quoting of table texts for the files the generator writes. Each function turns any text
// into one that the target reads back as exactly that text (or, for menus and the man
// page, as that text on one line), whatever quotes, dollars or back-quotes it holds.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace docgen {

// One single-quoted word for bash and zsh: between single quotes every byte stands for
// itself, and a single quote is written as '\''.
std::string shellQuote(std::string_view text);

// Each text as shellQuote gives it, after one space: words of a bash or zsh array.
std::string shellWords(std::span<const std::string> texts);

// One single-quoted fish string: fish gives backslash and single quote a meaning inside
// single quotes, so both are escaped with a backslash.
std::string fishQuote(std::string_view text);

// A part of a zsh _describe item ("name:description"). _describe removes backslashes
// from both parts and ends the name at the first unescaped colon, so colons and
// backslashes are escaped.
std::string zshDescribeText(std::string_view text);

// The text on one line: every control character becomes a space. For menu descriptions
// and the man page, where a line break would break the layout or the markup.
std::string oneLine(std::string_view text);

// Roff for man(7), on a text line or inside a quoted macro argument: printed as the text
// itself on one line. Backslashes, dashes, quotes and the characters roff would print
// typographically are escaped, non-ASCII characters are written as \[uXXXX], leading
// and trailing spaces or a leading dot are guarded with \&, and a word may break after a
// dot, slash, bar, underscore or at sign inside it (\:).
std::string roffText(std::string_view text);

}  // namespace docgen
