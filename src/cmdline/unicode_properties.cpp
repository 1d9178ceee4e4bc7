/*
 * Answers character-class questions by table lookup: a bitmap for ASCII, and sorted lists of range
 * boundaries for the rest of the BMP and for the supplementary planes.
 */
#include "cmdline/unicode_properties.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace cmdline {
namespace {

#include "cmdline/unicode_tables.inc"

constexpr char32_t kSupplementaryStart = 0x10000;
constexpr char32_t kCodeSpaceEnd = 0x110000;

template <typename List>
bool inInversionList(const List& list, typename List::value_type codePoint) {
  const auto after = std::upper_bound(list.begin(), list.end(), codePoint);
  // An odd number of boundaries at or below the code point means inside a range: with {0x41,
  // 0x5B}, 0x5A has one and is in, 0x5B has two and is out.
  return (after - list.begin()) % 2 == 1;
}

template <typename BmpList, typename SupplementaryList>
bool inClass(const std::uint64_t (&ascii)[2], const BmpList& bmp,
             const SupplementaryList& supplementary, char32_t codePoint) {
  if (codePoint < 0x80) {
    return (ascii[codePoint / 64] >> (codePoint % 64) & 1) != 0;
  }
  if (codePoint < kSupplementaryStart) {
    // The test above keeps this narrowing lossless.
    return inInversionList(bmp, static_cast<std::uint16_t>(codePoint));
  }
  return codePoint < kCodeSpaceEnd && inInversionList(supplementary, codePoint);
}

}  // namespace

bool isPrintable(char32_t codePoint) {
  return inClass(kPrintableAscii, kPrintableBmp, kPrintableSupplementary, codePoint);
}

bool isWhiteSpace(char32_t codePoint) {
  return inClass(kWhiteSpaceAscii, kWhiteSpaceBmp, kWhiteSpaceSupplementary, codePoint);
}

}  // namespace cmdline
