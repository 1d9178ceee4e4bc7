// Character classes taken from the Unicode Character Database (through ICU, at
// generation time: see tools/unicode_tables).
#pragma once

namespace cmdline {

// Letters, marks, numbers, punctuation, symbols, and U+0020.
bool isPrintable(char32_t codePoint);

// The White_Space property.
bool isWhiteSpace(char32_t codePoint);

}  // namespace cmdline
