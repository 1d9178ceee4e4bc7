#include "memory_output_stream.h"

#include <cerrno>

namespace cmdline {

std::optional<WriteError> MemoryOutputStream::writeAll(std::string_view text) {
  if (limit_ && text.size() > *limit_ - text_.size()) {
    return WriteError{"write", "memory", ENOSPC};
  }
  text_ += text;
  return std::nullopt;
}

}  // namespace cmdline
