#include "cmdline/text.h"

#include "cmdline/text_buffer.h"
#include "cmdline/unicode_properties.h"

namespace cmdline {
namespace {

using text_detail::byteAt;

bool isContinuationByte(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Printable ASCII that the quoted form keeps as it is.
bool isPlainAscii(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\';
}

template <int kDigitCount>
void appendHex(TextBuffer& out, char32_t value) {
  constexpr char kDigits[] = "0123456789abcdef";
  for (int shift = 4 * (kDigitCount - 1); shift >= 0; shift -= 4) {
    out.push_back(kDigits[(value >> shift) & 0xF]);
  }
}

// Appends the escape of the character at text[pos], which needs one; returns its length.
std::size_t appendEscape(TextBuffer& out, std::string_view text, std::size_t pos) {
  const DecodedChar decoded = decodeUtf8At(text, pos);
  out.push_back('\\');
  if (!decoded.valid) {
    out.push_back('x');
    appendHex<2>(out, byteAt(text, pos));
    return 1;
  }
  const char32_t c = decoded.codePoint;
  if (c == '"' || c == '\\') {
    out.push_back(static_cast<char>(c));
  } else if (c >= '\a' && c <= '\r') {
    constexpr char kNamed[] = "abtnvfr";  // U+0007 to U+000D
    out.push_back(kNamed[c - '\a']);
  } else if (c < 0x20) {
    out.push_back('x');
    appendHex<2>(out, c);
  } else if (c < 0x10000) {
    out.push_back('u');
    appendHex<4>(out, c);
  } else {
    out.push_back('U');
    appendHex<8>(out, c);
  }
  return decoded.length;
}

// Length of the white-space character at the start of `text`, or 0.
std::size_t leadingWhiteSpace(std::string_view text) {
  const DecodedChar decoded = decodeUtf8At(text, 0);
  return decoded.valid && isWhiteSpace(decoded.codePoint) ? decoded.length : 0;
}

// Length of the white-space character at the end of `text`, or 0.
std::size_t trailingWhiteSpace(std::string_view text) {
  const std::size_t end = text.size();
  // A character ending there begins at the nearest byte before it that is not a
  // continuation byte; a valid one is at most four bytes long.
  std::size_t start = end - 1;
  while (start > 0 && end - start < 4 && isContinuationByte(byteAt(text, start))) {
    --start;
  }
  const DecodedChar decoded = decodeUtf8At(text, start);
  const bool endsHere = decoded.valid && start + decoded.length == end;
  return endsHere && isWhiteSpace(decoded.codePoint) ? decoded.length : 0;
}

}  // namespace

void appendQuotedText(TextBuffer& out, std::string_view text) {
  out.push_back('"');
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Copy the run of characters that stand as they are in one piece.
    std::size_t end = pos;
    while (end < text.size()) {
      const unsigned char byte = byteAt(text, end);
      if (isPlainAscii(byte)) {
        ++end;
        continue;
      }
      if (byte < 0x80) {
        break;
      }
      const DecodedChar decoded = decodeUtf8At(text, end);
      if (!decoded.valid || !isPrintable(decoded.codePoint)) {
        break;
      }
      end += decoded.length;
    }
    out.append(std::string_view(text.data() + pos, end - pos));
    pos = end;
    if (pos < text.size()) {
      pos += appendEscape(out, text, pos);
    }
  }
  out.push_back('"');
}

std::string_view trimWhiteSpace(std::string_view text) {
  std::size_t length = 0;
  while (!text.empty() && (length = leadingWhiteSpace(text)) != 0) {
    text.remove_prefix(length);
  }
  while (!text.empty() && (length = trailingWhiteSpace(text)) != 0) {
    text.remove_suffix(length);
  }
  return text;
}

}  // namespace cmdline
