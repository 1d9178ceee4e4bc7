#include "shell_quoting.h"

#include <cstdio>

#include "cmdline/text.h"

namespace docgen {
namespace {

bool isControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7f;
}

std::string escapeEach(std::string_view text, std::string_view special) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (special.find(c) != std::string_view::npos) {
      out += '\\';
    }
    out += c;
  }
  return out;
}

std::string unicodeEscape(char32_t codePoint) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\[u%04X]", static_cast<unsigned>(codePoint));
  return buffer;
}

// Whether a line may break before text[pos], which a punctuation mark inside a word ends:
// file names, addresses and names joined by underscores are longer than a narrow
// terminal's line, which roff then cannot break. \: marks the point, printed as nothing
// and never with a hyphen.
bool isBreakPoint(std::string_view text, std::size_t pos) {
  constexpr std::string_view kMarks = "./|_@";
  const auto inWord = [](char c) { return c > ' ' && c < 0x7f; };
  return pos >= 2 && pos < text.size() && kMarks.find(text[pos - 1]) != std::string_view::npos &&
         inWord(text[pos - 2]) && inWord(text[pos]);
}

// The roff form of one ASCII character.
void appendRoffAscii(std::string& out, char c) {
  switch (c) {
    case '\\':
      out += "\\e";
      break;
    case '-':
      out += "\\-";
      break;
    case '"':
      out += "\\(dq";
      break;
    // Typesetters print these as curly quotes, a raised caret and a raised tilde.
    case '\'':
      out += "\\(aq";
      break;
    case '`':
      out += "\\(ga";
      break;
    case '^':
      out += "\\(ha";
      break;
    case '~':
      out += "\\(ti";
      break;
    default:
      out += isControl(static_cast<unsigned char>(c)) ? ' ' : c;
  }
}

}  // namespace

std::string shellQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

std::string shellWords(std::span<const std::string> texts) {
  std::string out;
  for (const std::string& text : texts) {
    out += ' ';
    out += shellQuote(text);
  }
  return out;
}

std::string fishQuote(std::string_view text) {
  std::string out = "'";
  out += escapeEach(text, "\\'");
  out += '\'';
  return out;
}

std::string zshDescribeText(std::string_view text) {
  return escapeEach(text, "\\:");
}

std::string oneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (isControl(static_cast<unsigned char>(c))) {
      c = ' ';
    }
  }
  return out;
}

std::string roffText(std::string_view text) {
  std::string out;
  // A leading dot would make the line a request, a leading space would break the line.
  if (!text.empty() && (text.front() == '.' || text.front() == ' ')) {
    out += "\\&";
  }
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      appendRoffAscii(out, text[pos]);
      ++pos;
      if (isBreakPoint(text, pos)) {
        out += "\\:";
      }
      continue;
    }
    const cmdline::DecodedChar decoded = cmdline::decodeUtf8At(text, pos);
    out += unicodeEscape(decoded.valid ? decoded.codePoint : U'\uFFFD');
    pos += decoded.length;
  }
  // Nor may a line end in a space, which roff would keep.
  if (!out.empty() && out.back() == ' ') {
    out += "\\&";
  }
  return out;
}

}  // namespace docgen
