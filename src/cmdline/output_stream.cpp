#include "cmdline/output_stream.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace cmdline {
namespace {

constinit FdOutputStream standardOutputStream(STDOUT_FILENO, "stdout");
constinit FdOutputStream standardErrorStream(STDERR_FILENO, "stderr");

}  // namespace

ssize_t FdOutputStream::systemWrite(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}

int FdOutputStream::systemPoll(pollfd* fds, nfds_t count, int timeout) {
  return ::poll(fds, count, timeout);
}

FdOutputStream::WaitEnd FdOutputStream::waitForRoom() const {
  pollfd polled{fd_, POLLOUT, 0};
  for (;;) {
    const int ready = pollFunction_(&polled, 1, -1);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    // With no timeout, an answer of 0 would come only from a broken poll; waiting on it
    // could spin for ever.
    if (ready <= 0) {
      return WaitEnd::kFailed;
    }
    return (polled.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0 ? WaitEnd::kRoom
                                                                  : WaitEnd::kCannotTake;
  }
}

std::optional<WriteError> FdOutputStream::writeAll(std::string_view text) {
  // Whether the last wait ended with the descriptor taking no more bytes.
  bool cannotTake = false;
  while (!text.empty()) {
    const ssize_t written = writeFunction_(fd_, text.data(), text.size());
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
        // A descriptor set non-blocking has no room yet: wait for the reader. When it can
        // take no more bytes, the write after the wait gives the cause, such as EPIPE for
        // a reader that went away, rather than this EAGAIN.
        const WaitEnd end = waitForRoom();
        if (end != WaitEnd::kFailed) {
          cannotTake = end == WaitEnd::kCannotTake;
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
