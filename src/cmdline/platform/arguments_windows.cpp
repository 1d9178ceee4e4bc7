#include <cstddef>
#include <cstdlib>

#include "cmdline/platform/arguments.h"
#include "cmdline/platform/wtf8.h"

namespace {

struct CrtStartupInfo {
  int newMode;
};

}  // namespace

// The C run-time's own split of the wide command line, the one a wide entry point gets.
extern "C" __declspec(dllimport) int __cdecl __wgetmainargs(int* argc, wchar_t*** argv,
                                                            wchar_t*** environment,
                                                            int expandWildcards,
                                                            CrtStartupInfo* startupInfo);

namespace cmdline::platform {

ArgumentVector utf8Arguments(int, char**) {
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  CrtStartupInfo startupInfo{0};
  if (__wgetmainargs(&count, &wide, &environment, 0, &startupInfo) < 0 || wide == nullptr) {
    return {0, nullptr, true};
  }
  // One block: the pointers, a null one after them, then each argument's bytes and zero.
  std::size_t bytes = 0;
  for (int i = 0; i < count; ++i) {
    bytes += toWtf8(wide[i], nullptr) + 1;
  }
  const std::size_t pointers = (static_cast<std::size_t>(count) + 1) * sizeof(char*);
  void* block = std::malloc(pointers + bytes);
  if (block == nullptr) {
    return {0, nullptr, true};
  }
  char** values = static_cast<char**>(block);
  char* text = static_cast<char*>(block) + pointers;
  for (int i = 0; i < count; ++i) {
    values[i] = text;
    text += toWtf8(wide[i], text);
    *text++ = '\0';
  }
  values[count] = nullptr;
  return {count, values};
}

}  // namespace cmdline::platform
