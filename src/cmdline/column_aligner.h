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

#include "cmdline/inline_list.h"
#include "cmdline/output_stream.h"

namespace cmdline {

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
