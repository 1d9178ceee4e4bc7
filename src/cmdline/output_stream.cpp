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

bool FdOutputStream::waitUntilWritable() const {
  pollfd polled{fd_, POLLOUT, 0};
  for (;;) {
    const int ready = pollFunction_(&polled, 1, -1);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    // With no timeout, an answer of 0 would come only from a broken poll; waiting on it
    // could spin for ever.
    return ready > 0 && (polled.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
  }
}

std::optional<WriteError> FdOutputStream::writeAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = writeFunction_(fd_, text.data(), text.size());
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
