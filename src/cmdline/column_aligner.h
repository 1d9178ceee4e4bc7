// The one layout rule of the help screens: TAB-separated cells of consecutive lines padded
// into columns.
//
// A block is a run of consecutive lines that all have a cell in one column; each of its
// cells there is padded to its widest cell + kColumnPadding (widths in code points), and
// blocks of column k+1 nest inside those of column k. Lines holding a TAB are held back
// until a line without one ends; then they go out with that line in one write.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "cmdline/output_stream.h"

namespace cmdline {

// The spaces after a column's widest cell.
inline constexpr std::size_t kColumnPadding = 2;

// Writes `text` laid out, taking every block of memory it needs before the first write, so
// exhausted memory ends the process before any of it is out. Stops at the first refused
// write and returns its failure, unless it was the last write and no line without a TAB
// ended it (the text ends in lines holding a TAB): that refusal only the stream keeps.
std::optional<WriteError> writeAligned(OutputStream& output, std::string_view text);

}  // namespace cmdline
