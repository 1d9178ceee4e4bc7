#include "cmdline/column_aligner.h"

#include <algorithm>
#include <cstring>

#include "cmdline/text.h"

namespace cmdline {

std::optional<WriteError> ColumnAligner::write(std::string_view text) {
  std::size_t offset = held_.size();
  held_ += text;
  const char* const held = held_.data();
  const std::size_t size = held_.size();
  // memchr finds each line end and each TAB in a line many bytes at a time.
  const auto find = [held](char wanted, std::size_t from, std::size_t to) {
    const void* found = std::memchr(held + from, wanted, to - from);
    return found == nullptr ? to : static_cast<std::size_t>(static_cast<const char*>(found) - held);
  };
  while (offset < size) {
    const std::size_t lineEnd = find('\n', offset, size);
    for (std::size_t tab = find('\t', offset, lineEnd); tab < lineEnd;
         tab = find('\t', offset, lineEnd)) {
      endCell(tab, true);
      offset = tab + 1;
    }
    if (lineEnd == size) {
      break;
    }
    endCell(lineEnd, false);
    const bool lineHasTab = lineColumns_ > 0;
    endLine(true);
    offset = lineEnd + 1;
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
  Cell cell{cellBegin_, end, 0, kNoColumn};
  if (endedByTab) {
    // Only cells that a TAB ends are padded, so only they need a width.
    cell.width = codePointCount(std::string_view(held_).substr(cellBegin_, end - cellBegin_));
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
  if (blockWidths_.empty()) {
    // No cell is padded: the held lines go out exactly as they came in.
    std::string_view lines;
    if (!lines_.empty()) {
      const std::size_t end = cells_.back().end + (lines_.back().endsWithNewline ? 1 : 0);
      lines = std::string_view(held_).substr(cells_.front().begin, end - cells_.front().begin);
    }
    cells_.clear();
    lines_.clear();
    openBlocks_.clear();
    return lines.empty() ? std::nullopt : output_.write(lines);
  }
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
