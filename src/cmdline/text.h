// Text utilities: UTF-8 decoding, code point counts, the quoted form, trimming, base names.
#pragma once

#include <cstddef>
#include <string_view>

namespace cmdline {

class TextBuffer;

struct DecodedChar {
  char32_t codePoint;  // meaningless when !valid
  std::size_t length;  // bytes consumed: 1 for a byte that is not valid UTF-8
  bool valid;
};

// Decodes the character starting at text[pos]; pos < text.size().
// Overlong forms, surrogates and values above U+10FFFF are not valid UTF-8.
DecodedChar decodeUtf8At(std::string_view text, std::size_t pos);

// Characters in `text`; every byte that is not valid UTF-8 counts as one.
std::size_t codePointCount(std::string_view text);

// Appends `text` between double quotes with backslash escapes for '"', '\\', control
// characters, characters that are not printable and bytes that are not valid UTF-8.
void appendQuotedText(TextBuffer& out, std::string_view text);

// `text` without leading and trailing Unicode white space.
std::string_view trimWhiteSpace(std::string_view text);

// `text` without leading and trailing U+0020 spaces (and no other white space).
// Option names are trimmed with it when the table is compiled.
constexpr std::string_view trimSpaces(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') {
    ++begin;
  }
  std::size_t end = text.size();
  while (end > begin && text[end - 1] == ' ') {
    --end;
  }
  return std::string_view(text.data() + begin, end - begin);  // in range: no check needed
}

// The last path component: "/usr/bin/x" and "x/" give "x", "/" and "//" give "/",
// the empty text gives ".".
std::string_view baseName(std::string_view path);

}  // namespace cmdline
