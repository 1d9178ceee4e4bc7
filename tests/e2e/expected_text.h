// Expected output, composed of literal text and golden files, and readable differences.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// A concatenation of literal pieces and golden-file references, read only when a case runs:
// "Incorrect Usage. ...\n\n" + golden("brickwise/app.txt").
class Text {
 public:
  Text() = default;
  Text(const char* literal) : Text(std::string_view(literal)) {}  // NOLINT: rows use literals
  Text(const std::string& literal) : Text(std::string_view(literal)) {}  // NOLINT
  Text(std::string_view literal);                                        // NOLINT

  bool empty() const { return pieces_.empty(); }

  // The full expected bytes, or the reason a golden file could not be read.
  struct Resolved {
    std::optional<std::string> text;
    std::string failure;
  };
  Resolved resolve() const;

  // Such as: "Incorrect Usage. ...\n\n" + golden(brickwise/app.txt)
  std::string describe() const;

  friend Text operator+(Text lhs, const Text& rhs);
  friend Text golden(std::string_view relativePath);

 private:
  struct Piece {
    bool isGolden;
    std::string text;  // the literal, or the golden's path below the golden directory
  };
  std::vector<Piece> pieces_;
};

// The exact bytes of tests/e2e/golden/<relativePath>.
Text golden(std::string_view relativePath);

// `text` as a double-quoted literal: control characters, backslash, double quote and bytes
// that are not valid UTF-8 escaped; other characters, non-ASCII ones too, kept.
std::string escaped(std::string_view text);

// A line-by-line difference, every line escaped so that trailing spaces, TABs and missing
// line ends show: " " common, "-" only expected, "+" only actual.
std::string lineDiff(std::string_view expected, std::string_view actual);

}  // namespace e2e
