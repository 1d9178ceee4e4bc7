// An output stream that keeps what is written in memory, for the tests, the fuzz target
// and the benchmarks; the program links none of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cmdline/output_stream.h"

namespace cmdline {

// Collects everything written; refuses writes by a limit in bytes or by a pattern.
class MemoryOutputStream final : public OutputStream {
 public:
  MemoryOutputStream() = default;
  // Refuses each write that would go past `limit` bytes, taking none of it.
  explicit MemoryOutputStream(std::size_t limit) : limit_(limit) {}
  // Refuses write number n (from 0, counting the writes of at least one byte that reach it) when
  // bit n % 16 of `pattern` is set, taking the first half of its text as a partial write would;
  // takes the others whole. A pattern may refuse a write and accept the next, so a stream
  // that did not stay silent after a refusal would show a hole.
  static MemoryOutputStream refusingByPattern(std::uint16_t pattern) {
    MemoryOutputStream stream;
    stream.pattern_ = pattern;
    return stream;
  }

  const std::string& text() const { return text_; }

 private:
  std::optional<WriteError> writeAll(std::string_view text) override;

  std::string text_;
  std::optional<std::size_t> limit_;
  std::uint16_t pattern_ = 0;
  std::size_t writes_ = 0;
};

}  // namespace cmdline
