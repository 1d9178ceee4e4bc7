#include "cmdline/column_aligner.h"

#include <algorithm>

#include "cmdline/text.h"

namespace cmdline {

std::optional<WriteError> ColumnAligner::write(std::string_view text) {
  std::size_t offset = held_.size();
  held_ += text;
  for (; offset < held_.size(); ++offset) {
    const char byte = held_[offset];
    if (byte != '\t' && byte != '\n') {
      continue;
    }
    const bool endsLine = byte == '\n';
    endCell(offset, !endsLine);
    if (!endsLine) {
      continue;
    }
    const bool lineHasTab = lineColumns_ > 0;
    endLine(true);
    if (!lineHasTab) {
      if (std::optional<WriteError> error = writeHeld()) {
        return error;
      }
    }
  }
  // Cells refer to offsets in held_, so the written text is dropped only once nothing is held.
  if (lines_.empty() && lineColumns_ == 0) {
    held_.erase(0, cellBegin_);
    cellBegin_ = 0;
  }
  return std::nullopt;
}

std::optional<WriteError> ColumnAligner::flush() {
  if (cellBegin_ < held_.size() || lineColumns_ > 0) {
    endCell(held_.size(), false);
    endLine(false);
  }
  std::optional<WriteError> error = writeHeld();
  held_.clear();
  cellBegin_ = 0;
  return error;
}

void ColumnAligner::endCell(std::size_t end, bool endedByTab) {
  Cell cell{cellBegin_, end,
            codePointCount(std::string_view(held_).substr(cellBegin_, end - cellBegin_)),
            kNoColumn};
  if (endedByTab) {
    // A cell in column k continues the open block of column k, or opens a new one.
    const std::size_t column = lineColumns_++;
    if (column == openBlocks_.size()) {
      openBlocks_.push_back(blockWidths_.size());
      blockWidths_.push_back(1);
    }
    cell.block = openBlocks_[column];
    blockWidths_[cell.block] = std::max(blockWidths_[cell.block], cell.width + kPadding);
  }
  cells_.push_back(cell);
  cellBegin_ = end + 1;
}

void ColumnAligner::endLine(bool withNewline) {
  // A line without a cell in column k ends the blocks of column k and beyond.
  if (openBlocks_.size() > lineColumns_) {
    openBlocks_.resize(lineColumns_);
  }
  lines_.push_back(Line{cells_.size(), withNewline});
  lineColumns_ = 0;
}

std::optional<WriteError> ColumnAligner::writeHeld() {
  std::string formatted;
  formatted.reserve(held_.size() + 2 * cells_.size());
  std::size_t cellIndex = 0;
  for (const Line& line : lines_) {
    for (; cellIndex < line.cellsEnd; ++cellIndex) {
      const Cell& cell = cells_[cellIndex];
      formatted.append(held_, cell.begin, cell.end - cell.begin);
      if (cell.block != kNoColumn) {
        formatted.append(blockWidths_[cell.block] - cell.width, ' ');
      }
    }
    if (line.endsWithNewline) {
      formatted += '\n';
    }
  }
  cells_.clear();
  lines_.clear();
  openBlocks_.clear();
  blockWidths_.clear();
  if (formatted.empty()) {
    return std::nullopt;
  }
  return output_.write(formatted);
}

}  // namespace cmdline
