// A text built up piece by piece, held inline while it is short. Every text the layer
// composes for one write (a message, a line of a help screen) fits the inline space, so
// the usual runs touch no heap; only texts grown from long arguments go there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "cmdline/heap.h"

namespace cmdline {

class TextBuffer {
 public:
  TextBuffer() = default;
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  void append(std::string_view text) {
    if (text.size() > capacity_ - size_) {
      grow(text.size());
    }
    if (!text.empty()) {
      std::memcpy(data_ + size_, text.data(), text.size());
    }
    size_ += text.size();
  }
  void append(std::size_t count, char c) {
    if (count > capacity_ - size_) {
      grow(count);
    }
    std::memset(data_ + size_, c, count);
    size_ += count;
  }
  void push_back(char c) { append(1, c); }

  std::string_view view() const { return {data_, size_}; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }

 private:
  static constexpr std::size_t kInlineCapacity = 512;

  void grow(std::size_t extra) {
    const std::size_t capacity = std::max(2 * capacity_, size_ + extra);
    HeapArray<char> larger = allocateArray<char>(capacity);
    std::memcpy(larger.get(), data_, size_);
    heap_ = std::move(larger);
    data_ = heap_.get();
    capacity_ = capacity;
  }

  char inline_[kInlineCapacity];
  HeapArray<char> heap_;
  char* data_ = inline_;
  std::size_t size_ = 0;
  std::size_t capacity_ = kInlineCapacity;
};

}  // namespace cmdline
