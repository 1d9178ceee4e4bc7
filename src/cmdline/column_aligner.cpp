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

// A cell that a TAB ends, in the order of the TABs.
struct Cell {
  Offset width;
  Offset block;
};

// What the first pass finds: every cell, the width of every block (of its widest cell,
// with the padding) in the order the blocks open, and the end of every piece that a line
// without a TAB ends. Such a piece, the held lines and the line that ends them, goes out
// in one write; so does what is held when the text ends.
struct Layout {
  InlineList<Cell, 16> cells;
  InlineList<Offset, 16> blockWidths;
  InlineList<Offset, 64> pieceEnds;
};

// The first pass: the text's marks in order, each cell measured as its TAB is reached.
void measure(std::string_view text, Layout& layout) {
  InlineList<Offset, 16> openBlocks;  // of each column, as far as a block is open
  std::size_t column = 0;             // of the cell that begins at cellBegin
  std::size_t cellBegin = 0;
  Marks marks(text);
  for (std::size_t mark = marks.next(); mark < text.size(); mark = marks.next()) {
    if (text[mark] == '\t') {
      // A cell in column k continues the open block of column k, or opens the next one.
      if (column == openBlocks.size()) {
        openBlocks.push_back(static_cast<Offset>(layout.blockWidths.size()));
        layout.blockWidths.push_back(0);
      }
      const Offset block = openBlocks[column];
      const std::size_t width =
          codePointCount(std::string_view(text.data() + cellBegin, mark - cellBegin));
      layout.cells.push_back(Cell{static_cast<Offset>(width), block});
      layout.blockWidths[block] =
          std::max(layout.blockWidths[block], static_cast<Offset>(width + kColumnPadding));
      ++column;
    } else {
      // A line without a cell in column k ends the blocks of column k and beyond.
      openBlocks.truncate(column);
      if (column == 0) {
        layout.pieceEnds.push_back(static_cast<Offset>(mark + 1));
      }
      column = 0;
    }
    cellBegin = mark + 1;
  }
}

// The size of the whole text padded, which no write exceeds.
std::size_t paddedSize(std::string_view text, const Layout& layout) {
  std::size_t size = text.size();
  for (const Cell& cell : layout.cells) {
    // The TAB gives way to the padding.
    size += layout.blockWidths[cell.block] - cell.width - 1;
  }
  return size;
}

// The second pass: pads the cells of each piece into `padded` and writes the piece; a
// piece without a cell goes out as it is.
class Compose {
 public:
  Compose(OutputStream& output, std::string_view text, const Layout& layout, char* padded)
      : output_(output),
        text_(text),
        layout_(layout),
        cell_(layout.cells.begin()),
        tab_(find(text, '\t', 0)),
        padded_(padded) {}

  // Writes the piece from `begin` to `end`, which follows the one written before.
  std::optional<WriteError> write(std::size_t begin, std::size_t end) {
    if (tab_ >= end) {
      return output_.write(std::string_view(text_.data() + begin, end - begin));
    }
    char* out = padded_;
    for (; tab_ < end; tab_ = find(text_, '\t', tab_ + 1)) {
      out = copy(out, begin, tab_);
      const std::size_t padding = layout_.blockWidths[cell_->block] - cell_->width;
      memset(out, ' ', padding);
      out += padding;
      ++cell_;
      begin = tab_ + 1;
    }
    out = copy(out, begin, end);
    return output_.write(std::string_view(padded_, static_cast<std::size_t>(out - padded_)));
  }

 private:
  char* copy(char* out, std::size_t begin, std::size_t end) const {
    memcpy(out, text_.data() + begin, end - begin);
    return out + (end - begin);
  }

  OutputStream& output_;
  std::string_view text_;
  const Layout& layout_;
  const Cell* cell_;  // of the TAB at tab_
  std::size_t tab_;   // the next TAB
  char* const padded_;
};

}  // namespace

std::optional<WriteError> writeAligned(OutputStream& output, std::string_view text) {
  if (text.size() >= std::numeric_limits<Offset>::max()) {
    // Its offsets would not fit an Offset; its cells would take several times its size.
    endProcessOutOfMemory();
  }
  // A screen's cells, blocks and pieces fit inline.
  Layout layout;
  measure(text, layout);
  InlineList<char, 1024> padded;
  Compose compose(output, text, layout, padded.extend(paddedSize(text, layout)));
  std::size_t begin = 0;
  for (const Offset end : layout.pieceEnds) {
    if (std::optional<WriteError> error = compose.write(begin, end)) {
      return error;
    }
    begin = end;
  }
  if (begin < text.size()) {
    // Lines that hold a TAB, or a last line without a line end: a refusal of these only
    // the stream keeps.
    (void)compose.write(begin, text.size());
  }
  return std::nullopt;
}

}  // namespace cmdline
