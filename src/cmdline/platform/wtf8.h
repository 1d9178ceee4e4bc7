// UTF-16 text, valid or not, as generalised UTF-8: each surrogate pair becomes its code
// point's four bytes, and a surrogate without its partner the three bytes its code point
// would have, so nothing of the text is lost. Windows gives its command line in this form.
#pragma once

#include <cstddef>

namespace cmdline::platform {

namespace wtf8_detail {
constexpr bool isHighSurrogate(unsigned unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool isLowSurrogate(unsigned unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}
}  // namespace wtf8_detail

// Converts the UTF-16 units from `units` up to the terminating zero into `out`, when it
// is not null, and returns the bytes written there, with no terminating zero. A unit type
// of 16 bits: wchar_t on Windows, char16_t elsewhere.
template <class Unit>
constexpr std::size_t toWtf8(const Unit* units, char* out) {
  using wtf8_detail::isHighSurrogate;
  using wtf8_detail::isLowSurrogate;
  std::size_t length = 0;
  const auto put = [&](unsigned byte) {
    if (out != nullptr) {
      out[length] = static_cast<char>(byte);
    }
    ++length;
  };
  for (std::size_t i = 0; units[i] != 0; ++i) {
    unsigned long codePoint = static_cast<unsigned>(units[i]) & 0xFFFF;
    const unsigned next = static_cast<unsigned>(units[i + 1]) & 0xFFFF;
    if (isHighSurrogate(codePoint) && isLowSurrogate(next)) {
      codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (next - 0xDC00);
      ++i;
    }
    if (codePoint < 0x80) {
      put(codePoint);
    } else if (codePoint < 0x800) {
      put(0xC0 | codePoint >> 6);
      put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
      put(0xE0 | codePoint >> 12);
      put(0x80 | (codePoint >> 6 & 0x3F));
      put(0x80 | (codePoint & 0x3F));
    } else {
      put(0xF0 | codePoint >> 18);
      put(0x80 | (codePoint >> 12 & 0x3F));
      put(0x80 | (codePoint >> 6 & 0x3F));
      put(0x80 | (codePoint & 0x3F));
    }
  }
  return length;
}

}  // namespace cmdline::platform
