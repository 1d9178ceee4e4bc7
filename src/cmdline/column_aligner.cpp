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

// Offsets, widths and counts within one text, in 32 bits like the text's marks.
using Offset = ScreenText::Offset;

// Walks a text as both passes see it, mark by mark. Calls visitor.cell(begin, tab, block)
// for each cell a TAB ends, with the cell's block numbered in the order the blocks open,
// and visitor.unit(begin, end, closed) for each piece that goes out in one write: held
// lines and the line without a TAB that ends them (closed), or what is held when the text
// ends. Stops when unit() returns false.
template <class Visitor>
void walk(const ScreenText& text, Offset* openBlocks, Visitor& visitor) {
  const char* const data = text.view().data();
  const std::size_t size = text.view().size();
  std::size_t openCount = 0;  // columns with an open block
  std::size_t column = 0;     // of the cell that begins at cellBegin
  Offset blockCount = 0;
  std::size_t cellBegin = 0;
  std::size_t unitBegin = 0;
  for (const Offset mark : text.marks()) {
    if (data[mark] == '\t') {
      // A cell in column k continues the open block of column k, or opens the next one.
      if (column == openCount) {
        openBlocks[openCount++] = blockCount++;
      }
      visitor.cell(cellBegin, mark, openBlocks[column]);
      ++column;
    } else {
      // A line without a cell in column k ends the blocks of column k and beyond.
      openCount = column;
      if (column == 0) {
        if (!visitor.unit(unitBegin, mark + std::size_t{1}, true)) {
          return;
        }
        unitBegin = mark + std::size_t{1};
      }
      column = 0;
    }
    cellBegin = mark + std::size_t{1};
  }
  if (unitBegin < size) {
    visitor.unit(unitBegin, size, false);
  }
}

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

void ScreenText::keepMarksOf(std::string_view text, std::size_t at) {
  const auto isMark = [](char c) { return c == '\t' || c == '\n'; };
  std::size_t count = 0;
  for (const char c : text) {
    count += isMark(c) ? 1 : 0;
  }
  // Taken at once: a long text of TABs would otherwise leave every smaller block behind.
  Offset* mark = marks_.extend(count);
  for (std::size_t i = 0; count != 0; ++i) {
    if (isMark(text[i])) {
      *mark++ = static_cast<Offset>(at + i);
      tabCount_ += text[i] == '\t' ? 1 : 0;
      --count;
    }
  }
}

void ScreenText::findMarks() {
  marks_.clear();
  tabCount_ = 0;
  keepMarksOf(text_.view(), 0);
}

std::optional<WriteError> writeAligned(OutputStream& output, const ScreenText& text) {
  const std::size_t size = text.view().size();
  if (size >= std::numeric_limits<Offset>::max()) {
    // Its marks would not fit an Offset; its cells would take several times its size.
    endProcessOutOfMemory();
  }
  // A TAB opens at most one block and one column; a screen's cells fit inline.
  const std::size_t tabCount = text.tabCount();
  InlineList<Offset, 16> widths;
  InlineList<Block, 16> blocks;
  InlineList<Offset, 16> openBlocks;
  Offset* const open = openBlocks.extend(tabCount);
  Measure measure(text.view().data(), widths.extend(tabCount), blocks.extend(tabCount));
  walk(text, open, measure);
  InlineList<char, 1024> padded;
  Compose compose(output, text.view().data(), widths.data(), blocks.data(),
                  padded.extend(measure.paddedSize(size)));
  walk(text, open, compose);
  return compose.failure();
}

}  // namespace cmdline
