// Text utilities: UTF-8 decoding, code point counts, the quoted form, trimming.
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

namespace text_detail {

constexpr unsigned char byteAt(std::string_view text, std::size_t pos) {
  return static_cast<unsigned char>(text[pos]);
}

inline constexpr DecodedChar kInvalidByte{0, 1, false};

}  // namespace text_detail

// Decodes the character starting at text[pos]; pos < text.size().
// Overlong forms, surrogates and values above U+10FFFF are not valid UTF-8.
constexpr DecodedChar decodeUtf8At(std::string_view text, std::size_t pos) {
  using text_detail::byteAt;
  using text_detail::kInvalidByte;
  const unsigned char lead = byteAt(text, pos);
  if (lead < 0x80) {
    return {lead, 1, true};
  }
  // Below 0xC2: a continuation byte, or an overlong two-byte form; from 0xF5: beyond
  // U+10FFFF. The ranges allowed for the second byte rule out overlong forms, surrogates
  // and values above U+10FFFF.
  if (lead < 0xC2 || lead >= 0xF5) {
    return kInvalidByte;
  }
  std::size_t length = 4;
  char32_t codePoint = lead & 0x07;
  unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
  unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
  if (lead < 0xE0) {
    length = 2;
    codePoint = lead & 0x1F;
    low = 0x80;
    high = 0xBF;
  } else if (lead < 0xF0) {
    length = 3;
    codePoint = lead & 0x0F;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (pos + i >= text.size()) {
      return kInvalidByte;
    }
    const unsigned char next = byteAt(text, pos + i);
    if (next < low || next > high) {
      return kInvalidByte;
    }
    codePoint = codePoint << 6 | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {codePoint, length, true};
}

// Characters in `text`; every byte that is not valid UTF-8 counts as one.
constexpr std::size_t codePointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) {
    pos += decodeUtf8At(text, pos).length;
  }
  return count;
}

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
  return std::string_view(text.data() + begin, end - begin);  // begin <= end <= size
}

}  // namespace cmdline
