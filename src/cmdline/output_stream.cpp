#include "cmdline/output_stream.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>

#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

constinit FdOutputStream standardOutputStream(STDOUT_FILENO, "stdout");
constinit FdOutputStream standardErrorStream(STDERR_FILENO, "stderr");

}  // namespace

void appendWriteError(TextBuffer& out, const WriteError& error) {
  const char* errorName = strerrorname_np(error.systemError);
  const char* errorText = strerrordesc_np(error.systemError);
  out.append("WriteError{Op: \"");
  out.append(error.operation);
  out.append("\", Stream: \"");
  out.append(error.stream);
  out.append("\", Err: ");
  out.append(errorName != nullptr ? errorName : "unknown error");
  out.append(" (");
  out.append(errorText != nullptr ? errorText : "no description");
  out.append(")}");
}

ssize_t FdOutputStream::systemWrite(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}

std::optional<WriteError> FdOutputStream::writeAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = writeFunction_(fd_, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return WriteError{"write", name_, errno};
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
