// Writes src/cmdline/error_texts.inc: the name and description of every error the build
// machine's C library knows, keyed by the error's name, so that the layer prints the same
// words for a write error on any C library, whatever number it gives the error, and needs
// no call that only one of them has.
//
// Usage: generate_error_texts OUTPUT-FILE
#include <gnu/libc-version.h>
#include <string.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Linux numbers its errors below 4096: a return value in [-4095, -1] is an error.
constexpr int kErrorNumberEnd = 4096;
constexpr std::size_t kNoOffset = 0xffff;  // offsets are 16 bits

// A C string literal for text: quotes and backslashes escaped, anything else not printable
// ASCII written in octal.
std::string literal(const char* text) {
  std::string out = "\"";
  for (const char* p = text; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      out += escape;
    }
  }
  return out + "\\0\"";
}

bool texts(std::string& result) {
  int end = 0;
  for (int number = 0; number < kErrorNumberEnd; ++number) {
    if (strerrorname_np(number) != nullptr) {
      end = number + 1;
    }
  }
  std::ostringstream entries;
  std::ostringstream strings;
  std::size_t size = 0;
  for (int number = 0; number < end; ++number) {
    const char* name = strerrorname_np(number);
    const char* description = strerrordesc_np(number);
    if (name == nullptr || description == nullptr) {
      continue;
    }
    if (size >= kNoOffset) {
      return false;
    }
    // Success has no macro: it is 0 everywhere.
    if (number == 0) {
      entries << "\n    {0, " << size << "},";
    } else {
      entries << "\n#ifdef " << name << "\n    {" << name << ", " << size << "},\n#endif";
    }
    size += strlen(name) + 1 + strlen(description) + 1;
    strings << "\n    " << literal(name) << " " << literal(description);
  }

  std::ostringstream out;
  out << "// Generated file: do not edit. Written by tools/error_texts/generate_error_texts\n"
         "// (cmake --build --preset debug --target regenerate-error-texts) from GNU libc "
      << gnu_get_libc_version()
      << ".\n"
         "//\n"
         "// kErrorTextEntries holds, for each error the C library being compiled against\n"
         "// defines, its number there and where its name starts in kErrorTexts; the\n"
         "// description follows the name's terminating zero. Offsets, not pointers: a\n"
         "// position-independent program relocates nothing for the table.\n"
         "\n"
         "// clang-format off\n"
         "struct ErrorTextEntry {\n"
         "  int number;\n"
         "  std::uint16_t offset;\n"
         "};\n"
         "inline constexpr ErrorTextEntry kErrorTextEntries[] = {"
      << entries.str() << "\n};\ninline constexpr char kErrorTexts[] =" << strings.str() << ";\n";
  result = out.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate_error_texts OUTPUT-FILE\n";
    return 2;
  }
  std::string text;
  if (!texts(text)) {
    std::cerr << "generate_error_texts: the texts do not fit 16-bit offsets\n";
    return 1;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    std::cerr << "generate_error_texts: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
