// Placeholder with ASCII-only classes; replaced by the generated Unicode data.
#include "cmdline/unicode_properties.h"

namespace cmdline {

bool isPrintable(char32_t codePoint) {
  return codePoint >= 0x20 && codePoint < 0x7F;
}

bool isWhiteSpace(char32_t codePoint) {
  return codePoint == ' ' || (codePoint >= '\t' && codePoint <= '\r');
}

}  // namespace cmdline
