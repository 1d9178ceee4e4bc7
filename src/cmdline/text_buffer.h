// A text built up piece by piece, held inline while it is short. Every text the layer
// composes (a message, a whole help screen of the program's table) fits the inline space,
// so the usual runs touch no heap; only texts grown from long arguments go there.
#pragma once

#include <cstddef>
#include <string_view>

#include "cmdline/inline_list.h"

namespace cmdline {

class TextBuffer {
 public:
  TextBuffer() = default;
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  void append(std::string_view text) { text_.append(text.data(), text.size()); }
  void push_back(char c) { text_.push_back(c); }

  std::string_view view() const { return {text_.data(), text_.size()}; }

 private:
  InlineList<char, 2048> text_;
};

}  // namespace cmdline
