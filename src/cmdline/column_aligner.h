// Aligns TAB-separated cells of consecutive lines into padded columns.
//
// Lines holding a TAB are held back until a line without one ends; then they are written
// out, that line included, in one write, each block of consecutive lines sharing a column
// padded to its widest cell + 2 (widths in code points). Blocks of column k+1 nest inside
// those of column k. A help screen fits the inline storage; only longer texts use the heap.
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include "cmdline/heap.h"
#include "cmdline/output_stream.h"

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

  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](std::size_t index) { return data_[index]; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void shrink(std::size_t size) { size_ = size < size_ ? size : size_; }
  void clear() { size_ = 0; }

 private:
  void reserveMore(std::size_t count) {
    if (count > capacity_ - size_) {
      moveToLargerBlock(size_ + count);
    }
  }
  void moveToLargerBlock(std::size_t needed) {
    const std::size_t capacity = needed > 2 * capacity_ ? needed : 2 * capacity_;
    HeapArray<T> block = allocateArray<T>(capacity);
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

// Inline room for the text of a whole help screen, or of the lines a screen holds back.
inline constexpr std::size_t kScreenTextCapacity = 2048;
using ScreenText = InlineList<char, kScreenTextCapacity>;

class ColumnAligner {
 public:
  explicit ColumnAligner(OutputStream& output) : output_(output) {}
  ColumnAligner(const ColumnAligner&) = delete;
  ColumnAligner& operator=(const ColumnAligner&) = delete;

  // Takes any piece of text; writes out what it completes.
  std::optional<WriteError> write(std::string_view text);
  // Writes out whatever is still held.
  std::optional<WriteError> flush();

 private:
  static constexpr std::size_t kPadding = 2;

  // Where the padding of a cell that a TAB ended goes.
  struct PaddedCell {
    std::size_t tab;    // offset of the TAB in the text taken, which the padding replaces
    std::size_t width;  // of the cell, in code points
    std::size_t block;  // index into blockWidths_
  };

  // Takes text[from, end), text[0, from) being what is held already. False when a write
  // was refused: failure_ says why.
  bool take(const char* text, std::size_t from, std::size_t end);
  void endCell(const char* text, std::size_t tab);
  // Writes out the held lines up to `end`, padded; false when refused.
  bool writeHeld(const char* text, std::size_t end) {
    const std::size_t begin = writtenEnd_;
    writtenEnd_ = end;
    if (!paddedCells_.empty()) {
      return writePadded(text, begin, end);
    }
    // No cell is padded: the held lines go out exactly as they came in.
    return begin == end || written(output_.write(std::string_view(text + begin, end - begin)));
  }
  bool writePadded(const char* text, std::size_t begin, std::size_t end);
  void dropHeld();
  // Keeps a write's failure; false when there is one.
  bool written(const std::optional<WriteError>& error);

  OutputStream& output_;
  // The text not yet written, TABs and newlines included, while it waits for more. Offsets
  // below are into it, or into the text being taken when nothing was held before it.
  ScreenText held_;
  std::size_t writtenEnd_ = 0;
  std::size_t cellBegin_ = 0;
  std::size_t lineColumns_ = 0;  // cells of the current line that a TAB ended
  InlineList<PaddedCell, 16> paddedCells_;
  // Blocks still open, one per column: the lines so far all had a cell in that column.
  InlineList<std::size_t, 4> openBlocks_;
  InlineList<std::size_t, 8> blockWidths_;
  std::optional<WriteError> failure_;
};

}  // namespace cmdline
