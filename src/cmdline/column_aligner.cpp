#include "cmdline/column_aligner.h"

#include <string.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "cmdline/inline_list.h"
#include "cmdline/process.h"
#include "cmdline/text.h"

namespace cmdline {
namespace {

// Offsets, widths and counts within one text, in 32 bits: half the memory of std::size_t
// for a long text of TABs, where what the layout keeps per TAB is most of its memory.
using Offset = std::uint32_t;

// Where `c` next occurs in `text` from `from` on, or the text's size.
std::size_t find(std::string_view text, char c, std::size_t from) {
  if (from >= text.size()) {
    return text.size();
  }
  const void* found = memchr(text.data() + from, c, text.size() - from);
  return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                          : text.size();
}

std::size_t tabCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t tab = find(text, '\t', 0); tab < text.size(); tab = find(text, '\t', tab + 1)) {
    ++count;
  }
  return count;
}

// The TABs and line ends of a text in order: the next of each is kept, so each byte is
// searched once.
class Marks {
 public:
  explicit Marks(std::string_view text)
      : text_(text), tab_(find(text, '\t', 0)), lineEnd_(find(text, '\n', 0)) {}

  // The offset of the next TAB or line end, or the text's size when none is left.
  std::size_t next() {
    const std::size_t mark = std::min(tab_, lineEnd_);
    if (mark == tab_) {
      tab_ = find(text_, '\t', mark + 1);
    } else {
      lineEnd_ = find(text_, '\n', mark + 1);
    }
    return mark;
  }

 private:
  std::string_view text_;
  std::size_t tab_;
  std::size_t lineEnd_;
};

// Walks a text as both passes see it, mark by mark. Calls visitor.cell(begin, tab, block)
// for each cell a TAB ends, with the cell's block numbered in the order the blocks open,
// and visitor.piece(begin, end, lineEnded) for each piece that goes out in one write: held
// lines and the line without a TAB that ends them (lineEnded), or what is held when the
// text ends. Stops when piece() returns false.
template <class Visitor>
void walk(std::string_view text, Offset* openBlocks, Visitor& visitor) {
  std::size_t openCount = 0;  // columns with an open block
  std::size_t column = 0;     // of the cell that begins at cellBegin
  Offset blockCount = 0;
  std::size_t cellBegin = 0;
  std::size_t pieceBegin = 0;
  Marks marks(text);
  for (std::size_t mark = marks.next(); mark < text.size(); mark = marks.next()) {
    if (text[mark] == '\t') {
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
        if (!visitor.piece(pieceBegin, mark + 1, true)) {
          return;
        }
        pieceBegin = mark + 1;
      }
      column = 0;
    }
    cellBegin = mark + 1;
  }
  if (pieceBegin < text.size()) {
    visitor.piece(pieceBegin, text.size(), false);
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
  Measure(std::string_view text, Offset* widths, Block* blocks)
      : text_(text), widths_(widths), blocks_(blocks) {}

  void cell(std::size_t begin, std::size_t tab, Offset block) {
    if (block == blockCount_) {
      blocks_[blockCount_++] = Block{0, 0};
    }
    const std::size_t width = codePointCount(std::string_view(text_.data() + begin, tab - begin));
    *widths_++ = static_cast<Offset>(width);
    blocks_[block].width =
        std::max(blocks_[block].width, static_cast<Offset>(width + kColumnPadding));
    ++blocks_[block].cells;
    // The TAB gives way to the padding.
    replacedWidth_ += width + 1;
  }

  bool piece(std::size_t, std::size_t, bool) { return true; }

  std::size_t paddedSize() const {
    std::size_t padded = text_.size() - replacedWidth_;
    for (Offset block = 0; block < blockCount_; ++block) {
      padded += std::size_t{blocks_[block].width} * blocks_[block].cells;
    }
    return padded;
  }

 private:
  std::string_view text_;
  Offset* widths_;
  Block* blocks_;
  Offset blockCount_ = 0;
  std::size_t replacedWidth_ = 0;
};

// The second pass: pads each piece into `padded` and writes it; a piece without a cell goes
// out as it is.
class Compose {
 public:
  Compose(OutputStream& output, std::string_view text, const Offset* widths, const Block* blocks,
          char* padded)
      : output_(output),
        text_(text),
        widths_(widths),
        blocks_(blocks),
        padded_(padded),
        out_(padded) {}

  void cell(std::size_t, std::size_t tab, Offset block) {
    copy(copied_, tab);
    const std::size_t padding = blocks_[block].width - *widths_++;
    memset(out_, ' ', padding);
    out_ += padding;
    copied_ = tab + 1;
  }

  bool piece(std::size_t begin, std::size_t end, bool lineEnded) {
    std::string_view written(text_.data() + begin, end - begin);
    if (copied_ != begin) {  // a cell of the piece was padded
      copy(copied_, end);
      written = std::string_view(padded_, static_cast<std::size_t>(out_ - padded_));
      out_ = padded_;
    }
    copied_ = end;
    std::optional<WriteError> error = output_.write(written);
    if (error && lineEnded) {
      failure_ = error;
    }
    return !error;
  }

  const std::optional<WriteError>& failure() const { return failure_; }

 private:
  void copy(std::size_t begin, std::size_t end) {
    memcpy(out_, text_.data() + begin, end - begin);
    out_ += end - begin;
  }

  OutputStream& output_;
  std::string_view text_;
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
  // A TAB opens at most one block and one column; a screen's cells fit inline.
  const std::size_t tabs = tabCount(text);
  InlineList<Offset, 16> widths;
  InlineList<Block, 16> blocks;
  InlineList<Offset, 16> openBlocks;
  Offset* const open = openBlocks.extend(tabs);
  Measure measure(text, widths.extend(tabs), blocks.extend(tabs));
  walk(text, open, measure);
  InlineList<char, 1024> padded;
  Compose compose(output, text, widths.data(), blocks.data(), padded.extend(measure.paddedSize()));
  walk(text, open, compose);
  return compose.failure();
}

}  // namespace cmdline
