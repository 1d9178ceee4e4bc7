#include "cmdline/column_aligner.h"

#include <algorithm>
#include <cstring>

#include "cmdline/inline_list.h"
#include "cmdline/text.h"

namespace cmdline {
namespace {

// Offset of the first `c` in text[from, end), or `end`.
std::size_t find(const char* text, std::size_t from, std::size_t end, char c) {
  const void* found = std::memchr(text + from, c, end - from);
  return found == nullptr ? end : static_cast<std::size_t>(static_cast<const char*>(found) - text);
}

// Most cells are ASCII, which is as wide as it is long.
std::size_t cellWidth(const char* cell, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(cell[i]) >= 0x80) {
      return codePointCount(std::string_view(cell, length));
    }
  }
  return length;
}

// Walks `text` as both passes see it. Calls visitor.cell(begin, tab, block) for each cell
// a TAB ends, with the cell's block numbered in the order the blocks open, and
// visitor.unit(begin, end, closed) for each piece that goes out in one write: held lines
// and the line without a TAB that ends them (closed), or what is held when the text ends.
// Stops when unit() returns false. `openBlocks` has room for one number per TAB.
template <class Visitor>
void walk(std::string_view text, std::size_t* openBlocks, Visitor& visitor) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t openCount = 0;  // columns with an open block
  std::size_t blockCount = 0;
  std::size_t unitBegin = 0;
  std::size_t tab = find(data, 0, size, '\t');
  for (std::size_t lineBegin = 0; lineBegin < size;) {
    const std::size_t lineEnd = find(data, lineBegin, size, '\n');
    std::size_t column = 0;
    for (std::size_t cellBegin = lineBegin; tab < lineEnd; ++column) {
      // A cell in column k continues the open block of column k, or opens the next one.
      if (column == openCount) {
        openBlocks[openCount++] = blockCount++;
      }
      visitor.cell(cellBegin, tab, openBlocks[column]);
      cellBegin = tab + 1;
      tab = find(data, cellBegin, size, '\t');
    }
    // A line without a cell in column k ends the blocks of column k and beyond.
    openCount = column;
    lineBegin = lineEnd + 1;
    if (column == 0 && lineEnd < size) {
      if (!visitor.unit(unitBegin, lineBegin, true)) {
        return;
      }
      unitBegin = lineBegin;
    }
  }
  if (unitBegin < size) {
    visitor.unit(unitBegin, size, false);
  }
}

struct Block {
  std::size_t width;  // of its widest cell, with the padding
  std::size_t cells;
};

// The first pass: every block's width, and the longest piece any write needs once padded.
class Measure {
 public:
  Measure(const char* text, Block* blocks) : text_(text), blocks_(blocks) {}

  void cell(std::size_t begin, std::size_t tab, std::size_t block) {
    if (block == blockCount_) {
      blocks_[blockCount_++] = Block{0, 0};
    }
    const std::size_t width = cellWidth(text_ + begin, tab - begin);
    blocks_[block].width = std::max(blocks_[block].width, width + kColumnPadding);
    ++blocks_[block].cells;
    // The TAB gives way to the padding.
    replacedWidth_ += width + 1;
  }

  bool unit(std::size_t begin, std::size_t end, bool) {
    // Every block a piece opens ends with it: its numbers are unitBlocks_ to blockCount_.
    if (unitBlocks_ != blockCount_) {
      std::size_t padded = end - begin - replacedWidth_;
      for (std::size_t block = unitBlocks_; block < blockCount_; ++block) {
        padded += blocks_[block].width * blocks_[block].cells;
      }
      longestPadded_ = std::max(longestPadded_, padded);
    }
    unitBlocks_ = blockCount_;
    replacedWidth_ = 0;
    return true;
  }

  std::size_t longestPadded() const { return longestPadded_; }

 private:
  const char* text_;
  Block* blocks_;
  std::size_t blockCount_ = 0;
  std::size_t unitBlocks_ = 0;
  std::size_t replacedWidth_ = 0;
  std::size_t longestPadded_ = 0;
};

// The second pass: pads each piece into `padded` and writes it; a piece without a cell goes
// out as it is.
class Compose {
 public:
  Compose(OutputStream& output, const char* text, const Block* blocks, char* padded)
      : output_(output), text_(text), blocks_(blocks), padded_(padded), out_(padded) {}

  void cell(std::size_t begin, std::size_t tab, std::size_t block) {
    out_ = copy(copied_, tab);
    const std::size_t padding = blocks_[block].width - cellWidth(text_ + begin, tab - begin);
    std::memset(out_, ' ', padding);
    out_ += padding;
    copied_ = tab + 1;
  }

  bool unit(std::size_t begin, std::size_t end, bool closed) {
    std::string_view piece(text_ + begin, end - begin);
    if (copied_ != begin) {  // a cell of the piece was padded
      out_ = copy(copied_, end);
      piece = std::string_view(padded_, static_cast<std::size_t>(out_ - padded_));
      out_ = padded_;
    }
    copied_ = end;
    std::optional<WriteError> error = output_.write(piece);
    if (error && closed) {
      failure_ = error;
    }
    return !error;
  }

  const std::optional<WriteError>& failure() const { return failure_; }

 private:
  char* copy(std::size_t begin, std::size_t end) {
    std::memcpy(out_, text_ + begin, end - begin);
    return out_ + (end - begin);
  }

  OutputStream& output_;
  const char* text_;
  const Block* blocks_;
  char* const padded_;
  char* out_;
  std::size_t copied_ = 0;
  std::optional<WriteError> failure_;
};

}  // namespace

std::optional<WriteError> writeAligned(OutputStream& output, std::string_view text) {
  const char* const data = text.data();
  std::size_t tabs = 0;
  for (std::size_t at = find(data, 0, text.size(), '\t'); at < text.size();
       at = find(data, at + 1, text.size(), '\t')) {
    ++tabs;
  }
  // A help screen's cells fit inline; a TAB opens at most one block and one column.
  InlineList<Block, 16> blocks;
  InlineList<std::size_t, 16> openBlocks;
  Measure measure(data, blocks.extend(tabs));
  walk(text, openBlocks.extend(tabs), measure);
  InlineList<char, 1024> padded;
  Compose compose(output, data, blocks.data(), padded.extend(measure.longestPadded()));
  walk(text, openBlocks.data(), compose);
  return compose.failure();
}

}  // namespace cmdline
