#include "cmdline/output_stream.h"

#include <errno.h>
#include <poll.h>
#include <string.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

constinit FdOutputStream standardOutputStream(STDOUT_FILENO, "stdout");
constinit FdOutputStream standardErrorStream(STDERR_FILENO, "stderr");

// Error names and descriptions as the build machine's C library gives them, so that every
// binary, on either C library, words an error alike. Linux numbers errors the same on
// x86_64 and aarch64.
#include "cmdline/error_texts.inc"

}  // namespace

void appendWriteError(TextBuffer& out, const WriteError& error) {
  const int number = error.systemError;
  const std::uint16_t offset =
      number >= 0 && static_cast<std::size_t>(number) < kErrorTextOffsets.size()
          ? kErrorTextOffsets[static_cast<std::size_t>(number)]
          : kNoErrorText;
  const bool known = offset != kNoErrorText;
  const char* errorName = known ? kErrorTexts + offset : "unknown error";
  const char* errorText = known ? errorName + strlen(errorName) + 1 : "no description";
  out.append("WriteError{Op: \"");
  out.append(error.operation);
  out.append("\", Stream: \"");
  out.append(error.stream);
  out.append("\", Err: ");
  out.append(errorName);
  out.append(" (");
  out.append(errorText);
  out.append(")}");
}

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
