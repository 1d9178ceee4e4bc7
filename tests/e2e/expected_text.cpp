/*
 * Holds expected output as an ordered list of pieces and turns it into bytes only on resolve,
 * where an unreadable golden file becomes a failure string instead of an exception. The rest makes
 * bytes readable in failure messages: lineDiff cuts both texts with splitLines, aligns the lines
 * and passes each through escaped, which asks multiByteLength whether a non-ASCII byte starts a
 * character that can be shown as it is.
 */
#include "expected_text.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#ifndef E2E_GOLDEN_DIR
#error "E2E_GOLDEN_DIR must name the directory of the golden files"
#endif

namespace e2e {
namespace {

// Length of the valid UTF-8 sequence of two to four bytes at text[pos], or 0.
std::size_t multiByteLength(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t codePoint = 0;
  // 0xc0 and 0xc1 could only begin overlong forms, so starting at 0xc2 leaves no overlong check to
  // make for two-byte sequences.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    codePoint = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    codePoint = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    codePoint = lead & 0x07u;
  } else {
    return 0;
  }
  // Has to precede the loop, because byte() indexes without a bounds check. A sequence cut off by
  // the end of the text is invalid.
  if (pos + length > text.size()) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0u) != 0x80u) {
      return 0;
    }
    // Each continuation byte adds six bits: e2 82 ac goes 0x2, 0x82, 0x20ac.
    codePoint = (codePoint << 6) | (byte(i) & 0x3fu);
  }
  // Refuses what has the right shape but is not a character: e0 80 80 decodes to 0 (overlong), ed
  // a0 80 to 0xd800 (surrogate), and f4 90 80 80 to 0x110000 (beyond the last code point).
  const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
  const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
  if (overlong || surrogate || codePoint > 0x10ffff) {
    return 0;
  }
  return length;
}

// Each line keeps its '\n', so "a\nb" gives "a\n" and "b", and a missing final line end shows as a
// difference. Empty text gives no lines. The views point into the caller's text, which must
// outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, stop - start));
    start = stop;
  }
  return lines;
}

// nullopt means that the file could not be opened; an empty file gives an empty string. Binary
// mode keeps line ends untouched.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

}  // namespace

// An empty literal adds no piece, so Text("") is empty() just like a default Text.
Text::Text(std::string_view literal) {
  if (!literal.empty()) {
    pieces_.push_back({false, std::string(literal)});
  }
}

Text operator+(Text lhs, const Text& rhs) {
  lhs.pieces_.insert(lhs.pieces_.end(), rhs.pieces_.begin(), rhs.pieces_.end());
  return lhs;
}

Text golden(std::string_view relativePath) {
  Text text;
  text.pieces_.push_back({true, std::string(relativePath)});
  return text;
}

// Stops at the first golden file that cannot be read and returns no partial text, so callers must
// test `text` before using it.
Text::Resolved Text::resolve() const {
  std::string whole;
  for (const Piece& piece : pieces_) {
    if (!piece.isGolden) {
      whole += piece.text;
      continue;
    }
    const std::string path = std::string(E2E_GOLDEN_DIR) + "/" + piece.text;
    std::optional<std::string> contents = readFile(path);
    if (!contents) {
      return {std::nullopt, "cannot read golden file " + path};
    }
    whole += *contents;
  }
  return {std::move(whole), {}};
}

std::string Text::describe() const {
  if (pieces_.empty()) {
    return "\"\"";
  }
  std::string description;
  for (const Piece& piece : pieces_) {
    if (!description.empty()) {
      description += " + ";
    }
    description += piece.isGolden ? "golden(" + piece.text + ")" : escaped(piece.text);
  }
  return description;
}

std::string escaped(std::string_view text) {
  std::string out = "\"";
  for (std::size_t pos = 0; pos < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[pos]);
    if (byte >= 0x80) {
      // A length of 0 falls through to the switch, which escapes this one byte; the next byte is
      // then judged afresh.
      if (const std::size_t length = multiByteLength(text, pos)) {
        out.append(text.substr(pos, length));
        pos += length;
        continue;
      }
    }
    switch (byte) {
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      default:
        if (byte < 0x20 || byte >= 0x7f) {
          // Room for the backslash, the x, two digits and the terminating NUL.
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", byte);
          out += hex;
        } else {
          out += static_cast<char>(byte);
        }
    }
    ++pos;
  }
  out += '"';
  return out;
}

std::string lineDiff(std::string_view expected, std::string_view actual) {
  const std::vector<std::string_view> a = splitLines(expected);
  const std::vector<std::string_view> b = splitLines(actual);
  // Longest common subsequence of lines; screens are a few dozen lines at most.
  std::vector<std::vector<std::size_t>> common(a.size() + 1,
                                               std::vector<std::size_t>(b.size() + 1));
  // common[i][j] is the number of lines that a from i on and b from j on share in order. Filling
  // from the end means the three neighbours read are ready, and the extra row and column of zeros
  // stand for an exhausted side.
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      common[i][j] =
          a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::string out;
  std::size_t i = 0;
  std::size_t j = 0;
  // Walks forward, dropping the line whose loss keeps the longer common rest. Ties go to the
  // expected side, so "x\n" against "y\n" prints the "-" line before the "+" line.
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      out += "  " + escaped(a[i++]) + "\n";
      ++j;
    } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
      out += "- " + escaped(a[i++]) + "\n";
    } else {
      out += "+ " + escaped(b[j++]) + "\n";
    }
  }
  return out;
}

}  // namespace e2e
