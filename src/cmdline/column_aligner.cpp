#include "cmdline/column_aligner.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "cmdline/inline_list.h"
#include "cmdline/process.h"
#include "cmdline/text.h"

namespace cmdline {
namespace {

// Offset of the first `c` in text[from, end), or `end`.
std::size_t find(const char* text, std::size_t from, std::size_t end, char c) {
  const void* found = std::memchr(text + from, c, end - from);
  return found == nullptr ? end : static_cast<std::size_t>(static_cast<const char*>(found) - text);
}

// Most cells are ASCII, which is as wide as it is long. Four bytes a step: a byte a step
// took a tenth of the instructions of laying out the application's help screen.
std::size_t cellWidth(const char* cell, std::size_t length) {
  unsigned char bytes = 0;
  std::size_t i = 0;
  for (; i + 4 <= length; i += 4) {
    bytes |= static_cast<unsigned char>(cell[i] | cell[i + 1] | cell[i + 2] | cell[i + 3]);
  }
  for (; i < length; ++i) {
    bytes |= static_cast<unsigned char>(cell[i]);
  }
  return bytes < 0x80 ? length : codePointCount(std::string_view(cell, length));
}

// Offsets, widths and counts within one text, in 32 bits: half the memory of std::size_t
// for the cells of a long text of TABs, where they are most of what a screen needs.
using Offset = std::uint32_t;

// Walks a text as both passes see it. Calls visitor.cell(begin, tab, block) for each cell
// a TAB ends, with the cell's block numbered in the order the blocks open, and
// visitor.unit(begin, end, closed) for each piece that goes out in one write: held lines
// and the line without a TAB that ends them (closed), or what is held when the text ends.
// Stops when unit() returns false. `tabs` are the TABs' offsets, then the text's size;
// lineEnds.after(offset) gives the offset of the first line end from `offset` on, or the
// text's size.
template <class LineEnds, class Visitor>
void walk(std::size_t size, const Offset* tabs, Offset* openBlocks, LineEnds& lineEnds,
          Visitor& visitor) {
  std::size_t openCount = 0;  // columns with an open block
  Offset blockCount = 0;
  std::size_t unitBegin = 0;
  std::size_t nextTab = 0;
  for (std::size_t lineBegin = 0; lineBegin < size;) {
    const std::size_t lineEnd = lineEnds.after(lineBegin);
    std::size_t column = 0;
    for (std::size_t cellBegin = lineBegin; tabs[nextTab] < lineEnd; ++column) {
      // A cell in column k continues the open block of column k, or opens the next one.
      if (column == openCount) {
        openBlocks[openCount++] = blockCount++;
      }
      const std::size_t tab = tabs[nextTab++];
      visitor.cell(cellBegin, tab, openBlocks[column]);
      cellBegin = tab + 1;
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

// The first pass finds each line end and keeps it for the second.
class FoundLineEnds {
 public:
  FoundLineEnds(std::string_view text, InlineList<Offset, 64>& kept) : text_(text), kept_(kept) {}
  std::size_t after(std::size_t offset) {
    const std::size_t end = find(text_.data(), offset, text_.size(), '\n');
    kept_.push_back(static_cast<Offset>(end));
    return end;
  }

 private:
  std::string_view text_;
  InlineList<Offset, 64>& kept_;
};

class KeptLineEnds {
 public:
  explicit KeptLineEnds(const Offset* kept) : next_(kept) {}
  std::size_t after(std::size_t) { return *next_++; }

 private:
  const Offset* next_;
};

struct Block {
  Offset width;  // of its widest cell, with the padding
  Offset cells;
};

// The first pass: every cell's and every block's width, and the size of the whole text
// padded, which no write exceeds.
class Measure {
 public:
  Measure(const char* text, Offset* widths, Block* blocks)
      : text_(text), widths_(widths), blocks_(blocks) {}

  void cell(std::size_t begin, std::size_t tab, Offset block) {
    if (block == blockCount_) {
      blocks_[blockCount_++] = Block{0, 0};
    }
    const std::size_t width = cellWidth(text_ + begin, tab - begin);
    *widths_++ = static_cast<Offset>(width);
    blocks_[block].width =
        std::max(blocks_[block].width, static_cast<Offset>(width + kColumnPadding));
    ++blocks_[block].cells;
    // The TAB gives way to the padding.
    replacedWidth_ += width + 1;
  }

  bool unit(std::size_t, std::size_t, bool) { return true; }

  std::size_t paddedSize(std::size_t textSize) const {
    std::size_t padded = textSize - replacedWidth_;
    for (Offset block = 0; block < blockCount_; ++block) {
      padded += std::size_t{blocks_[block].width} * blocks_[block].cells;
    }
    return padded;
  }

 private:
  const char* text_;
  Offset* widths_;
  Block* blocks_;
  Offset blockCount_ = 0;
  std::size_t replacedWidth_ = 0;
};

// The second pass: pads each piece into `padded` and writes it; a piece without a cell goes
// out as it is.
class Compose {
 public:
  Compose(OutputStream& output, const char* text, const Offset* widths, const Block* blocks,
          char* padded)
      : output_(output),
        text_(text),
        widths_(widths),
        blocks_(blocks),
        padded_(padded),
        out_(padded) {}

  void cell(std::size_t, std::size_t tab, Offset block) {
    out_ = copy(copied_, tab);
    const std::size_t padding = blocks_[block].width - *widths_++;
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
  const Offset* widths_;
  const Block* blocks_;
  char* const padded_;
  char* out_;
  std::size_t copied_ = 0;
  std::optional<WriteError> failure_;
};

}  // namespace

std::optional<WriteError> writeAligned(OutputStream& output, std::string_view text) {
  if (text.size() >= std::numeric_limits<Offset>::max()) {
    // Its offsets would not fit an Offset; its cells would take several times its size.
    endProcessOutOfMemory();
  }
  const char* const data = text.data();
  // A help screen's cells fit inline; a TAB opens at most one block and one column.
  InlineList<Offset, 16> tabs;
  for (std::size_t at = find(data, 0, text.size(), '\t'); at < text.size();
       at = find(data, at + 1, text.size(), '\t')) {
    tabs.push_back(static_cast<Offset>(at));
  }
  const std::size_t tabCount = tabs.size();
  tabs.push_back(static_cast<Offset>(text.size()));
  InlineList<Offset, 16> widths;
  InlineList<Block, 16> blocks;
  InlineList<Offset, 16> openBlocks;
  Offset* const open = openBlocks.extend(tabCount);
  InlineList<Offset, 64> lineEnds;
  Measure measure(data, widths.extend(tabCount), blocks.extend(tabCount));
  FoundLineEnds found(text, lineEnds);
  walk(text.size(), tabs.data(), open, found, measure);
  InlineList<char, 1024> padded;
  Compose compose(output, data, widths.data(), blocks.data(),
                  padded.extend(measure.paddedSize(text.size())));
  KeptLineEnds kept(lineEnds.data());
  walk(text.size(), tabs.data(), open, kept, compose);
  return compose.failure();
}

}  // namespace cmdline
