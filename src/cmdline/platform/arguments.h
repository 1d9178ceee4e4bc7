// The process's argument vector as UTF-8 text.
#pragma once

namespace cmdline::platform {

struct ArgumentVector {
  int count;
  const char* const* values;
  bool outOfMemory = false;  // then there are no values
};

// `argc` and `argv` are main's. POSIX systems pass the bytes as they were given. On
// Windows they are in the ANSI code page, which cannot hold every character; the wide
// command line is taken instead and each argument converted to UTF-8, a lone surrogate
// to the three bytes its code point would have (generalised UTF-8), which are not UTF-8
// and so are shown escaped in quoted text.
ArgumentVector utf8Arguments(int argc, char** argv);

}  // namespace cmdline::platform
