// A list held inline while it is short, on the C heap (heap.h) beyond that.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "cmdline/heap.h"

namespace cmdline {

// A list that keeps its first N elements inline and moves to the C heap beyond them.
template <class T, std::size_t N>
class InlineList {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  InlineList() = default;
  InlineList(const InlineList&) = delete;
  InlineList& operator=(const InlineList&) = delete;

  void push_back(const T& value) {
    reserveMore(1);
    data_[size_++] = value;
  }
  void append(const T* values, std::size_t count) {
    reserveMore(count);
    if (count != 0) {
      std::memcpy(data_ + size_, values, count * sizeof(T));
    }
    size_ += count;
  }

  // Adds `count` elements, left for the caller to set.
  T* extend(std::size_t count) {
    reserveMore(count);
    T* const added = data_ + size_;
    size_ += count;
    return added;
  }

  // Drops the elements from `size` on.
  void truncate(std::size_t size) {
    if (size < size_) {
      size_ = size;
    }
  }

  T& operator[](std::size_t index) { return data_[index]; }
  const T& operator[](std::size_t index) const { return data_[index]; }
  const T* data() const { return data_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  std::size_t size() const { return size_; }

 private:
  void reserveMore(std::size_t count) {
    if (count > capacity_ - size_) {
      moveToLargerBlock(size_ + count);
    }
  }
  void moveToLargerBlock(std::size_t needed) {
    const std::size_t capacity = needed > 2 * capacity_ ? needed : 2 * capacity_;
    HeapArray<T> block(capacity);
    std::memcpy(block.get(), data_, size_ * sizeof(T));
    heap_ = std::move(block);
    data_ = heap_.get();
    capacity_ = capacity;
  }

  T inline_[N];
  HeapArray<T> heap_;
  T* data_ = inline_;
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
};

}  // namespace cmdline
