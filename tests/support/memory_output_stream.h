// An output stream that keeps what is written in memory, for the tests, the fuzz target
// and the benchmarks; the program links none of it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cmdline/output_stream.h"

namespace cmdline {

// Collects everything written; refuses writes once `limit` bytes would be exceeded.
class MemoryOutputStream final : public OutputStream {
 public:
  MemoryOutputStream() = default;
  explicit MemoryOutputStream(std::size_t limit) : limit_(limit) {}

  const std::string& text() const { return text_; }

 private:
  std::optional<WriteError> writeAll(std::string_view text) override;

  std::string text_;
  std::optional<std::size_t> limit_;
};

}  // namespace cmdline
