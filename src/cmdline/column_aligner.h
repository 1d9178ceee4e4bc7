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
  struct Cell {
    std::size_t begin;  // offsets into pending_
    std::size_t end;
    std::size_t width;
  };
  struct Line {
    std::size_t firstCell;  // index into cells_
    std::size_t cellCount;
    bool endsWithNewline;
  };

  void closeCell();
  void closeLine(bool withNewline);
  void layOut(std::size_t column, std::size_t firstLine, std::size_t endLine);
  void emitLines(std::size_t firstLine, std::size_t endLine);
  std::optional<WriteError> writeHeld();

  OutputStream& output_;
  std::string pending_;  // raw text of the held lines
  std::size_t cellStart_ = 0;
  std::vector<Cell> cells_;
  std::vector<Line> lines_;
  std::size_t lineFirstCell_ = 0;
  std::vector<std::size_t> widths_;  // column widths of the block being laid out
  std::string formatted_;
};

}  // namespace cmdline
