/*
 * Tests a non-empty write against the byte limit, then the refusal pattern, before keeping it
 * whole.
 */
#include "memory_output_stream.h"

#include <cerrno>

namespace cmdline {

std::optional<WriteError> MemoryOutputStream::writeAll(std::string_view text) {
  // No file refuses a write of nothing.
  if (text.empty()) {
    return std::nullopt;
  }
  // The subtraction cannot wrap, because text_ never outgrows the limit.
  if (limit_ && text.size() > *limit_ - text_.size()) {
    return WriteError{"write", "memory", ENOSPC};
  }
  if ((pattern_ >> (writes_++ % 16) & 1) != 0) {
    text_ += text.substr(0, text.size() / 2);
    return WriteError{"write", "memory", EIO};
  }
  text_ += text;
  return std::nullopt;
}

}  // namespace cmdline
