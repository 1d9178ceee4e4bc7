#include "cmdline/output_stream.h"

#include <cerrno>

namespace cmdline {
namespace {

// Descriptors 1 and 2, as on every system with a C run-time.
constinit FdOutputStream standardOutputStream(1, "stdout");
constinit FdOutputStream standardErrorStream(2, "stderr");

}  // namespace

bool FdOutputStream::waitUntilWritable() const {
  for (;;) {
    const platform::Wait wait = waitFunction_(fd_);
    if (wait != platform::Wait::kInterrupted) {
      return wait == platform::Wait::kWritable;
    }
  }
}

std::optional<WriteError> FdOutputStream::writeAll(std::string_view text) {
  while (!text.empty()) {
    const std::ptrdiff_t written = writeFunction_(fd_, text.data(), text.size());
    if (written < 0) {
      const int error = errno;
      if (error == EINTR) {
        continue;
      }
      // A descriptor set non-blocking has no room yet: wait for the reader.
      if ((error == EAGAIN || error == EWOULDBLOCK) && waitUntilWritable()) {
        continue;
      }
      return WriteError{"write", name_, error};
    }
    if (written == 0) {
      // Nothing taken and no error given: trying again could spin for ever. A file that
      // takes no bytes has no room for them, as far as its writer can tell.
      return WriteError{"write returned 0", name_, ENOSPC};
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

OutputStream& standardOutput() {
  return standardOutputStream;
}
OutputStream& standardError() {
  return standardErrorStream;
}

}  // namespace cmdline
