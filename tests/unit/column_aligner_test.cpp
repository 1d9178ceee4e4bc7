#include "cmdline/column_aligner.h"

#include <gtest/gtest.h>

#include <string>

namespace cmdline {
namespace {

std::string align(std::string_view text) {
  MemoryOutputStream output;
  ColumnAligner aligner(output);
  EXPECT_FALSE(aligner.write(text).has_value());
  EXPECT_FALSE(aligner.flush().has_value());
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
                    AlignCase{"\xff\xfe\tx\nabc\ty\n", "\xff\xfe   x\nabc  y\n"},
                    AlignCase{"\t\n", "  \n"}, AlignCase{"a\t", "a  "},
                    AlignCase{"held\ttail", "held  tail"}));

// Records each write, and refuses from the `failAt`th on.
class RecordingStream final : public OutputStream {
 public:
  explicit RecordingStream(int failAt = 1 << 30) : failAt_(failAt) {}
  std::vector<std::string> writes;

 private:
  std::optional<WriteError> writeAll(std::string_view text) override {
    if (writes.size() >= static_cast<std::size_t>(failAt_)) {
      return WriteError{"write", "test", 28};
    }
    writes.emplace_back(text);
    return std::nullopt;
  }

  int failAt_;
};

TEST(ColumnAligner, WritesLinesOutWhenALineWithoutTabEnds) {
  RecordingStream output;
  ColumnAligner aligner(output);
  ASSERT_FALSE(aligner.write("HEAD:\n  a\tb\n  cc\t").has_value());
  EXPECT_EQ(output.writes, std::vector<std::string>{"HEAD:\n"});
  ASSERT_FALSE(aligner.write("d\n\nTAIL").has_value());
  EXPECT_EQ(output.writes, (std::vector<std::string>{"HEAD:\n", "  a   b\n  cc  d\n\n"}));
  ASSERT_FALSE(aligner.flush().has_value());
  EXPECT_EQ(output.writes.back(), "TAIL");
}

TEST(ColumnAligner, StopsAtTheFirstRefusedWrite) {
  RecordingStream output(1);
  ColumnAligner aligner(output);
  const std::optional<WriteError> error = aligner.write("one\ntwo\nthree\n");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->systemError, 28);
  EXPECT_EQ(output.writes, std::vector<std::string>{"one\n"});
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
