// An output stream that keeps each write apart, for the tests of how a text is cut into
// writes; the program links none of it.
#pragma once

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/output_stream.h"

namespace cmdline {

// Records each write; refuses every write from the `refusedFrom`th on (counted from 0) with
// ENOSPC.
class RecordingStream final : public OutputStream {
 public:
  explicit RecordingStream(std::size_t refusedFrom = static_cast<std::size_t>(-1))
      : refusedFrom_(refusedFrom) {}

  std::vector<std::string> writes;

 private:
  std::optional<WriteError> writeAll(std::string_view text) override {
    if (writes.size() >= refusedFrom_) {
      return WriteError{"write", "test", ENOSPC};
    }
    writes.emplace_back(text);
    return std::nullopt;
  }

  std::size_t refusedFrom_;
};

}  // namespace cmdline
