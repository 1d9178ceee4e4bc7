// The one layout rule of the help screens: TAB-separated cells of consecutive lines padded
// into columns.
//
// A block is a run of consecutive lines that all have a cell in one column; each of its
// cells there is padded to its widest cell + kColumnPadding (widths in code points), and
// blocks of column k+1 nest inside those of column k. Lines holding a TAB are held back
// until a line without one ends; then they go out with that line in one write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "cmdline/inline_list.h"
#include "cmdline/output_stream.h"
#include "cmdline/text.h"
#include "cmdline/text_buffer.h"

namespace cmdline {

// The spaces after a column's widest cell.
inline constexpr std::size_t kColumnPadding = 2;

// A text to lay out, with the offset of each of its TABs and line ends in order, kept as the
// text is written so that the layout searches for none of them: endCell() and endLine()
// write and keep one, append() finds and keeps those of any text. A command table's texts
// go in as they are; when one may hold a TAB or a line end, the whole text is searched anew
// (findMarks()), and each shapes the layout as one written by endCell() or endLine() does.
class ScreenText {
 public:
  // An offset within the text, in 32 bits: half the memory of std::size_t for a long text
  // of TABs, where the offsets and what the layout keeps per TAB are most of a screen.
  using Offset = std::uint32_t;

  ScreenText() = default;
  ScreenText(const ScreenText&) = delete;
  ScreenText& operator=(const ScreenText&) = delete;

  // Any text: its TABs and line ends are found and kept.
  void append(std::string_view text) {
    keepMarksOf(text, text_.size());
    text_.append(text);
  }
  // A text of the command table, its TABs and line ends not kept (see findMarks()).
  void tableText(std::string_view text) { text_.append(text); }
  // Words that hold neither a TAB nor a line end, such as the screen's own.
  void words(std::string_view words) { text_.append(words); }
  // The quoted form of `text` (appendQuotedText), which holds neither.
  void quoted(std::string_view text) { appendQuotedText(text_, text); }
  // Ends a cell with a TAB, or a line with a line end.
  void endCell() { mark('\t'); }
  void endLine() { mark('\n'); }

  // Finds and keeps every TAB and line end of the text, in place of those kept so far.
  void findMarks();

  std::string_view view() const { return text_.view(); }
  // The offsets of the TABs and line ends, in order.
  std::span<const Offset> marks() const { return {marks_.data(), marks_.size()}; }
  // How many of them are TABs: the layout keeps a width and a block for each.
  std::size_t tabCount() const { return tabCount_; }

 private:
  // Keeps the TABs and line ends of `text`, which begins at offset `at` of the text.
  void keepMarksOf(std::string_view text, std::size_t at);
  void mark(char c) {
    marks_.push_back(static_cast<Offset>(text_.size()));
    tabCount_ += c == '\t' ? 1 : 0;
    text_.push_back(c);
  }

  TextBuffer text_;
  InlineList<Offset, 64> marks_;
  std::size_t tabCount_ = 0;
};

// Writes `text` laid out, taking every block of memory it needs before the first write, so
// exhausted memory ends the process before any of it is out. Stops at the first refused
// write and returns its failure, unless it was the last write and no line without a TAB
// ended it (the text ends in lines holding a TAB): that refusal only the stream keeps.
std::optional<WriteError> writeAligned(OutputStream& output, const ScreenText& text);

}  // namespace cmdline
