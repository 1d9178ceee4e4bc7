#include "cmdline/column_aligner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "cmdline/text.h"
#include "memory_output_stream.h"
#include "recording_stream.h"

namespace cmdline {
namespace {

std::string align(std::string_view text) {
  MemoryOutputStream output;
  EXPECT_FALSE(writeAligned(output, text).has_value());
  return output.text();
}

struct AlignCase {
  std::string_view input;
  std::string_view output;
};

class Align : public testing::TestWithParam<AlignCase> {};

TEST_P(Align, PadsEachBlockToItsWidestCellPlusTwo) {
  EXPECT_EQ(align(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Align,
    testing::Values(AlignCase{"no tabs\n", "no tabs\n"}, AlignCase{"", ""},
                    AlignCase{"a\tx\nlong\ty\n", "a     x\nlong  y\n"},
                    // A line without a TAB ends the block; the next block is sized on its own.
                    AlignCase{"a\tx\n\nlong\ty\n", "a  x\n\nlong  y\n"},
                    // Column 2 blocks nest inside column 1 blocks.
                    AlignCase{"a\tb\tc\naa\tb\nx\tyyy\tz\n", "a   b  c\naa  b\nx   yyy  z\n"},
                    // Widths count code points; a byte that is not valid UTF-8 counts as one.
                    AlignCase{"\xc3\xa9\xc3\xa9\tx\nabc\ty\n", "\xc3\xa9\xc3\xa9   x\nabc  y\n"},
                    // East Asian wide characters count as one code point each too.
                    AlignCase{"\xe6\x97\xa5\xe6\x9c\xac\tx\nabc\ty\n",
                              "\xe6\x97\xa5\xe6\x9c\xac   x\nabc  y\n"},
                    AlignCase{"\xff\xfe\tx\nabc\ty\n", "\xff\xfe   x\nabc  y\n"},
                    AlignCase{"\t\n", "  \n"}, AlignCase{"a\t", "a  "},
                    AlignCase{"held\ttail", "held  tail"}));

TEST(ColumnAligner, WritesLinesOutWhenALineWithoutTabEnds) {
  RecordingStream output;
  ASSERT_FALSE(writeAligned(output, "HEAD:\n  a\tb\n  cc\td\n\nTAIL").has_value());
  EXPECT_EQ(output.writes, (std::vector<std::string>{"HEAD:\n", "  a   b\n  cc  d\n\n", "TAIL"}));
}

TEST(ColumnAligner, StopsAtTheFirstRefusedWrite) {
  RecordingStream output(1);
  const std::optional<WriteError> error = writeAligned(output, "one\ntwo\nthree\n");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->systemError, ENOSPC);
  EXPECT_EQ(output.writes, std::vector<std::string>{"one\n"});
}

// The lines a text ends with while they hold a TAB go out last, and their refusal is the
// stream's alone; a last line without a TAB and without a line end is held the same way.
TEST(ColumnAligner, ReturnsNoRefusalOfWhatTheTextEndsWithHeld) {
  for (const std::string_view text : {"one\na\tb\n", "one\na\tb", "one\ntail"}) {
    RecordingStream output(1);
    EXPECT_FALSE(writeAligned(output, text).has_value()) << text;
    EXPECT_EQ(output.writes, std::vector<std::string>{"one\n"});
    EXPECT_TRUE(output.anyWriteRefused());
  }
}

// The alignment rules written as plainly as possible: cut into lines and cells, size each
// block, and write out the held lines whenever a line without a TAB ends.
std::vector<std::string> referenceWrites(std::string_view text) {
  std::vector<std::vector<std::string>> lines;  // cells of the lines not yet written
  std::vector<bool> lineEnds;
  std::vector<std::string> writes;
  const auto writeOut = [&] {
    std::string out;
    for (std::size_t line = 0; line < lines.size(); ++line) {
      for (std::size_t column = 0; column + 1 < lines[line].size(); ++column) {
        // The block of this cell: the run of lines around it that reach this column and
        // lie in the same block of every column before it.
        const auto inBlock = [&](std::size_t other) { return lines[other].size() > column + 1; };
        std::size_t first = line;
        while (first > 0 && inBlock(first - 1)) {
          --first;
        }
        std::size_t last = line;
        while (last + 1 < lines.size() && inBlock(last + 1)) {
          ++last;
        }
        std::size_t width = 1;
        for (std::size_t other = first; other <= last; ++other) {
          width = std::max(width, codePointCount(lines[other][column]) + 2);
        }
        out += lines[line][column];
        out.append(width - codePointCount(lines[line][column]), ' ');
      }
      out += lines[line].back();
      out += lineEnds[line] ? "\n" : "";
    }
    if (!out.empty()) {
      writes.push_back(out);
    }
    lines.clear();
    lineEnds.clear();
  };
  std::vector<std::string> cells{""};
  for (const char c : text) {
    if (c == '\t') {
      cells.emplace_back();
    } else if (c == '\n') {
      const bool hasTab = cells.size() > 1;
      lines.push_back(cells);
      lineEnds.push_back(true);
      cells = {""};
      if (!hasTab) {
        writeOut();
      }
    } else {
      cells.back() += c;
    }
  }
  if (cells.size() > 1 || !cells[0].empty()) {
    lines.push_back(cells);
    lineEnds.push_back(false);
  }
  writeOut();
  return writes;
}

// Texts over the bytes that matter: TAB, newline, ASCII, a two-byte character and a
// byte that is not valid UTF-8, long enough to cross the aligner's chunks and storage.
std::vector<std::string> randomTexts() {
  std::mt19937 random(20261220);
  constexpr std::string_view kPieces[] = {"\t", "\n", "a", "bcdefghij", "\xc3\xa9", "\xff", " "};
  std::vector<std::string> texts;
  for (int i = 0; i < 400; ++i) {
    std::string text;
    const std::size_t pieces = random() % (i < 300 ? 40 : 900);
    for (std::size_t piece = 0; piece < pieces; ++piece) {
      text += kPieces[random() % std::size(kPieces)];
    }
    texts.push_back(text);
  }
  return texts;
}

TEST(ColumnAligner, WritesWhatTheRulesSay) {
  for (const std::string& text : randomTexts()) {
    SCOPED_TRACE(testing::PrintToString(text));
    RecordingStream output;
    ASSERT_FALSE(writeAligned(output, text).has_value());
    EXPECT_EQ(output.writes, referenceWrites(text));
  }
}

TEST(ColumnAligner, DropsWhatItHoldsAfterARefusedWrite) {
  for (const std::string& text : randomTexts()) {
    const std::vector<std::string> expected = referenceWrites(text);
    for (std::size_t refused = 0; refused < expected.size(); ++refused) {
      RecordingStream output(refused);
      const std::optional<WriteError> error = writeAligned(output, text);
      // Unreturned only when the refused write was the last, of lines the text ends with.
      EXPECT_TRUE(error.has_value() || refused + 1 == expected.size());
      EXPECT_EQ(output.writes,
                std::vector<std::string>(expected.begin(), expected.begin() + refused));
    }
  }
}

TEST(ColumnAligner, ManyColumnsAndLinesStayLinear) {
  // Deep nesting would overflow a recursive layout.
  const std::string tabs(200000, '\t');
  EXPECT_EQ(align(tabs + "\n").size(), 2 * tabs.size() + 1);
  std::string lines;
  for (int i = 0; i < 100000; ++i) {
    lines += "x\n";
  }
  EXPECT_EQ(align(lines), lines);
}

}  // namespace
}  // namespace cmdline
