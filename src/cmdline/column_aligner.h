// Aligns TAB-separated cells of consecutive lines into padded columns.
//
// Lines holding a TAB are held back until a line without one ends; then they are written
// out, each block of consecutive lines sharing a column padded to its widest cell + 2
// (widths in code points). Blocks of column k+1 nest inside those of column k.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/output_stream.h"

namespace cmdline {

class ColumnAligner {
 public:
  explicit ColumnAligner(OutputStream& output) : output_(output) {}

  // Takes any piece of text; writes out what it completes.
  std::optional<WriteError> write(std::string_view text);
  // Writes out whatever is still held.
  std::optional<WriteError> flush();

 private:
  static constexpr std::size_t kPadding = 2;
  static constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

  struct Cell {
    std::size_t begin;  // byte range in held_
    std::size_t end;
    std::size_t width;  // in code points
    std::size_t block;  // index into blockWidths_, or kNoColumn for a line's last cell
  };
  struct Line {
    std::size_t cellsEnd;  // one past the line's last cell in cells_
    bool endsWithNewline;
  };

  void endCell(std::size_t end, bool endedByTab);
  void endLine(bool withNewline);
  std::optional<WriteError> writeHeld();

  OutputStream& output_;
  std::string held_;  // the raw text of the lines not yet written
  std::size_t cellBegin_ = 0;
  std::vector<Cell> cells_;
  std::vector<Line> lines_;
  std::size_t lineColumns_ = 0;  // cells of the current line that a TAB ended
  // Blocks still open, one per column: the lines so far all had a cell in that column.
  std::vector<std::size_t> openBlocks_;
  std::vector<std::size_t> blockWidths_;
};

}  // namespace cmdline
