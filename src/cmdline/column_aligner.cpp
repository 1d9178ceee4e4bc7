#include "cmdline/column_aligner.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cmdline/text.h"

namespace cmdline {
namespace {

// Texts are scanned a chunk at a time into a bit mask, one bit per byte: a byte-wise loop
// would cost more than all the rest of a help screen together.
constexpr std::size_t kChunkSize = 16;
using ChunkMarks = std::uint32_t;

#if defined(__SSE2__)
__m128i loadChunk(const char* chunk) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk));
}

ChunkMarks tabsAndNewlines(const char* chunk) {
  const __m128i bytes = loadChunk(chunk);
  const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')),
                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
  return static_cast<ChunkMarks>(_mm_movemask_epi8(marks));
}

ChunkMarks nonAsciiBytes(const char* chunk) {
  return static_cast<ChunkMarks>(_mm_movemask_epi8(loadChunk(chunk)));
}
#else
template <class Wanted>
ChunkMarks marksOf(const char* chunk, const Wanted& wanted) {
  ChunkMarks marks = 0;
  for (std::size_t i = 0; i < kChunkSize; ++i) {
    marks |= static_cast<ChunkMarks>(wanted(static_cast<unsigned char>(chunk[i]))) << i;
  }
  return marks;
}

ChunkMarks tabsAndNewlines(const char* chunk) {
  return marksOf(chunk, [](unsigned char byte) { return byte == '\t' || byte == '\n'; });
}

ChunkMarks nonAsciiBytes(const char* chunk) {
  return marksOf(chunk, [](unsigned char byte) { return byte >= 0x80; });
}
#endif

// The marks of text[offset, min(offset + kChunkSize, end)), bit 0 for text[offset]. Never
// reads outside text[0, end).
template <class Mark>
ChunkMarks marksAt(const char* text, std::size_t offset, std::size_t end, const Mark& mark) {
  if (offset + kChunkSize <= end) {
    return mark(text + offset);
  }
  if (end >= kChunkSize) {
    // The last whole chunk of the text, without the bytes before `offset`.
    const std::size_t last = end - kChunkSize;
    return mark(text + last) >> (offset - last);
  }
  // A text shorter than a chunk: zero bytes are neither marked nor past its end.
  char chunk[kChunkSize] = {};
  std::memcpy(chunk, text + offset, end - offset);
  return mark(chunk);
}

constexpr std::string_view kSpaces = "                                ";

std::size_t firstMark(ChunkMarks marks) {
  return static_cast<std::size_t>(std::countr_zero(marks));
}

bool isAscii(const char* text, std::size_t begin, std::size_t end) {
  for (std::size_t offset = begin; offset < end; offset += kChunkSize) {
    if (marksAt(text, offset, end, nonAsciiBytes) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<WriteError> ColumnAligner::write(std::string_view text) {
  bool taken = false;
  if (held_.empty()) {
    // Nothing is held: the text is taken where it lies; only what it leaves held is copied.
    taken = take(text.data(), 0, text.size());
    if (taken && writtenEnd_ < text.size()) {
      held_.append(text.data() + writtenEnd_, text.size() - writtenEnd_);
      for (std::size_t cell = 0; cell < paddedCells_.size(); ++cell) {
        paddedCells_[cell].tab -= writtenEnd_;
      }
      cellBegin_ -= writtenEnd_;
      writtenEnd_ = 0;
      return std::nullopt;
    }
  } else {
    const std::size_t from = held_.size();
    held_.append(text.data(), text.size());
    taken = take(held_.data(), from, held_.size());
    if (taken && writtenEnd_ < held_.size()) {
      return std::nullopt;
    }
  }
  // Everything is out, or a refused write dropped the rest.
  dropHeld();
  return taken ? std::nullopt : failure_;
}

std::optional<WriteError> ColumnAligner::flush() {
  const bool written = writeHeld(held_.data(), held_.size());
  dropHeld();
  return written ? std::nullopt : failure_;
}

void ColumnAligner::dropHeld() {
  held_.clear();
  paddedCells_.clear();
  openBlocks_.clear();
  blockWidths_.clear();
  writtenEnd_ = 0;
  cellBegin_ = 0;
  lineColumns_ = 0;
}

bool ColumnAligner::take(const char* text, std::size_t from, std::size_t end) {
  for (std::size_t chunk = from; chunk < end; chunk += kChunkSize) {
    for (ChunkMarks marks = marksAt(text, chunk, end, tabsAndNewlines); marks != 0;
         marks &= marks - 1) {
      const std::size_t offset = chunk + firstMark(marks);
      if (text[offset] == '\t') {
        endCell(text, offset);
        continue;
      }
      // A line without a cell in column k ends the blocks of column k and beyond.
      openBlocks_.shrink(lineColumns_);
      const bool lineHasTab = lineColumns_ != 0;
      lineColumns_ = 0;
      cellBegin_ = offset + 1;
      if (!lineHasTab && !writeHeld(text, offset + 1)) {
        return false;
      }
    }
  }
  return true;
}

void ColumnAligner::endCell(const char* text, std::size_t tab) {
  // Only cells that a TAB ends are padded, so only they need a width.
  const std::size_t width =
      isAscii(text, cellBegin_, tab)
          ? tab - cellBegin_
          : codePointCount(std::string_view(text + cellBegin_, tab - cellBegin_));
  // A cell in column k continues the open block of column k, or opens a new one.
  const std::size_t column = lineColumns_++;
  if (column == openBlocks_.size()) {
    openBlocks_.push_back(blockWidths_.size());
    blockWidths_.push_back(1);
  }
  const std::size_t block = openBlocks_[column];
  blockWidths_[block] = std::max(blockWidths_[block], width + kPadding);
  paddedCells_.push_back(PaddedCell{tab, width, block});
  cellBegin_ = tab + 1;
}

bool ColumnAligner::written(const std::optional<WriteError>& error) {
  if (error) {
    failure_ = error;
    return false;
  }
  return true;
}

bool ColumnAligner::writePadded(const char* text, std::size_t begin, std::size_t end) {
  // Room for all the padding at once, and for a whole run of spaces after the last cell.
  std::size_t paddedSize = end - begin + kSpaces.size();
  for (const PaddedCell& cell : paddedCells_) {
    paddedSize += blockWidths_[cell.block] - cell.width;
  }
  ScreenText padded;
  char* const start = padded.extend(paddedSize);
  char* out = start;
  std::size_t copied = begin;
  for (const PaddedCell& cell : paddedCells_) {
    std::memcpy(out, text + copied, cell.tab - copied);
    out += cell.tab - copied;
    const std::size_t padding = blockWidths_[cell.block] - cell.width;
    if (padding <= kSpaces.size()) {
      std::memcpy(out, kSpaces.data(), kSpaces.size());  // a fixed size: no call
    } else {
      std::memset(out, ' ', padding);
    }
    out += padding;
    copied = cell.tab + 1;
  }
  std::memcpy(out, text + copied, end - copied);
  out += end - copied;
  paddedCells_.clear();
  blockWidths_.clear();
  openBlocks_.clear();
  return written(output_.write(std::string_view(start, static_cast<std::size_t>(out - start))));
}

}  // namespace cmdline
