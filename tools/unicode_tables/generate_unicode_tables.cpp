// Writes src/cmdline/unicode_tables.inc: the character classes of unicode_properties.h as
// inversion lists taken from ICU, so that the program itself needs no ICU at run time.
//
// Usage: generate_unicode_tables OUTPUT-FILE
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr UChar32 kCodeSpaceEnd = 0x110000;
constexpr UChar32 kSupplementaryStart = 0x10000;
constexpr UChar32 kAsciiEnd = 0x80;

using Predicate = std::function<bool(UChar32)>;

bool isPrintable(UChar32 c) {
  constexpr std::uint32_t kVisible =
      U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_S_MASK;
  return c == 0x20 || (U_GET_GC_MASK(c) & kVisible) != 0;
}

bool isWhiteSpace(UChar32 c) {
  return u_isUWhiteSpace(c) != 0;
}

// The first code point of every run in and out of the class within [begin, end), starting
// with a run inside it: an odd number of entries at or below a code point means "inside".
std::vector<UChar32> inversionList(const Predicate& inClass, UChar32 begin, UChar32 end) {
  std::vector<UChar32> list;
  bool inside = false;
  for (UChar32 c = begin; c < end; ++c) {
    if (inClass(c) != inside) {
      inside = !inside;
      list.push_back(c);
    }
  }
  return list;
}

std::string hex(std::uint64_t value, int digits) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "0x%0*llx", digits, static_cast<unsigned long long>(value));
  return buffer;
}

void writeArray(std::ostream& out, const std::string& name, const char* type, int digits,
                const std::vector<UChar32>& values) {
  constexpr std::size_t kPerLine = 8;
  out << "inline constexpr std::array<std::" << type << ", " << values.size() << "> " << name
      << "{";
  for (std::size_t i = 0; i < values.size(); ++i) {
    out << (i % kPerLine == 0 ? "\n    " : " ") << hex(values[i], digits)
        << (i + 1 < values.size() ? "," : "");
  }
  out << (values.empty() ? "};\n" : "\n};\n");
}

void writeClass(std::ostream& out, const std::string& name, const Predicate& inClass) {
  std::uint64_t ascii[2] = {0, 0};
  for (UChar32 c = 0; c < kAsciiEnd; ++c) {
    if (inClass(c)) {
      ascii[c / 64] |= std::uint64_t{1} << (c % 64);
    }
  }
  out << "\n// " << name << "\n";
  out << "inline constexpr std::uint64_t k" << name << "Ascii[2] = {" << hex(ascii[0], 16) << "u, "
      << hex(ascii[1], 16) << "u};\n";
  writeArray(out, "k" + name + "Bmp", "uint16_t", 4,
             inversionList(inClass, 0, kSupplementaryStart));
  writeArray(out, "k" + name + "Supplementary", "uint32_t", 6,
             inversionList(inClass, kSupplementaryStart, kCodeSpaceEnd));
}

std::string versionText(const UVersionInfo version) {
  char text[U_MAX_VERSION_STRING_LENGTH];
  u_versionToString(version, text);
  return text;
}

// The includer provides <array> and <cstdint>.
std::string tables() {
  UVersionInfo icuVersion;
  UVersionInfo unicodeVersion;
  u_getVersion(icuVersion);
  u_getUnicodeVersion(unicodeVersion);

  std::ostringstream out;
  out << "// Generated file: do not edit. Written by tools/unicode_tables/generate_unicode_tables\n"
         "// (cmake --build --preset debug --target regenerate-unicode-tables) from ICU "
      << versionText(icuVersion) << ",\n// Unicode " << versionText(unicodeVersion) << ".\n"
      << "//\n"
         "// Per class: a bit mask of its ASCII members, and inversion lists for the BMP and\n"
         "// the supplementary planes: the first code point of each run in and out of the\n"
         "// class, alternately, starting with a run inside it. A code point is in the class\n"
         "// when an odd number of entries of its list are at or below it.\n"
         "\n"
         "// clang-format off\n";
  writeClass(out, "Printable", isPrintable);
  writeClass(out, "WhiteSpace", isWhiteSpace);
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate_unicode_tables OUTPUT-FILE\n";
    return 2;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << tables();
  file.close();
  if (!file) {
    std::cerr << "generate_unicode_tables: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
