#include "cmdline/unicode_properties.h"

#include <gtest/gtest.h>

namespace cmdline {
namespace {

// Code points at the edges of the table's runs and of its ASCII, BMP and supplementary parts.
TEST(IsPrintable, FollowsTheGeneralCategories) {
  const char32_t printable[] = {
      0x20,  0x21,  0x7E,   0x41,   0xA1,    0xAC,    0xAE,    0x377,   0x37A,
      0x300, 0x660, 0x3001, 0xFFFD, 0x10000, 0x1F600, 0xE0100, 0xE01EF,
  };
  // Controls, spaces other than U+0020, format characters, unassigned code points, line and
  // paragraph separators, private use, a surrogate and values beyond the code space.
  const char32_t notPrintable[] = {
      0x0,     0x9,     0x1F,    0x7F,     0x80,   0x85,     0x9F,       0xA0,   0xAD,
      0x378,   0x2028,  0x2029,  0x3000,   0xE000, 0xFEFF,   0xFFFE,     0xFFFF, 0x1000C,
      0xE0001, 0xE01F0, 0xF0000, 0x10FFFF, 0xD800, 0x110000, 0xFFFFFFFF,
  };
  for (char32_t c : printable) {
    EXPECT_TRUE(isPrintable(c)) << std::hex << static_cast<unsigned>(c);
  }
  for (char32_t c : notPrintable) {
    EXPECT_FALSE(isPrintable(c)) << std::hex << static_cast<unsigned>(c);
  }
}

TEST(IsWhiteSpace, FollowsTheWhiteSpaceProperty) {
  const char32_t whiteSpace[] = {
      0x9,    0xA,    0xB,    0xC,    0xD,    0x20,   0x85,   0xA0,
      0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
  };
  // ZERO WIDTH SPACE, MONGOLIAN VOWEL SEPARATOR, WORD JOINER and the BOM are not White_Space.
  const char32_t notWhiteSpace[] = {
      0x0,    0x8,    0xE,    0x1F,   0x21,    0x7F,    0x84,     0xA1,
      0x180E, 0x200B, 0x2060, 0xFEFF, 0x10000, 0xE0020, 0x110000,
  };
  for (char32_t c : whiteSpace) {
    EXPECT_TRUE(isWhiteSpace(c)) << std::hex << static_cast<unsigned>(c);
  }
  for (char32_t c : notWhiteSpace) {
    EXPECT_FALSE(isWhiteSpace(c)) << std::hex << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace cmdline
