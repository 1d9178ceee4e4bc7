#include "cmdline/output_stream.h"

#include <cerrno>

namespace cmdline {
namespace {

// Descriptors 1 and 2, as on every system with a C run-time.
constinit FdOutputStream standardOutputStream(1, "stdout");
constinit FdOutputStream standardErrorStream(2, "stderr");

}  // namespace

platform::Wait FdOutputStream::waitForRoom() const {
  for (;;) {
    const platform::Wait wait = waitFunction_(fd_);
    if (wait != platform::Wait::kInterrupted) {
      return wait;
    }
  }
}

std::optional<WriteError> FdOutputStream::writeAll(std::string_view text) {
  // Whether the last wait ended with the descriptor taking no more bytes.
  bool cannotTake = false;
  while (!text.empty()) {
    const std::ptrdiff_t written = writeFunction_(fd_, text.data(), text.size());
    if (written < 0) {
      const int error = errno;
      if (error == EINTR) {
        continue;
      }
      if (error == EAGAIN || error == EWOULDBLOCK) {
        // Still no room after the descriptor said it takes no more bytes: the hang-up is
        // the cause, and waiting again would spin.
        if (cannotTake) {
          return WriteError{"poll", name_, EPIPE};
        }
        // A descriptor set non-blocking has no room yet: wait for the reader, a while at a
        // time, and write again after each wait. When it can take no more bytes, the write
        // after the wait gives the cause, such as EPIPE for a reader that went away or shut
        // down reading, rather than this EAGAIN.
        const platform::Wait end = waitForRoom();
        if (end != platform::Wait::kFailed) {
          cannotTake = end == platform::Wait::kCannotTake;
          continue;
        }
      }
      return WriteError{"write", name_, error};
    }
    if (written == 0) {
      // Nothing taken and no error given: trying again could spin for ever. A file that
      // takes no bytes has no room for them, as far as its writer can tell.
      return WriteError{"write returned 0", name_, ENOSPC};
    }
    cannotTake = false;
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
