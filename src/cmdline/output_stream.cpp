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

std::optional<WriteError> FdOutputStream::write(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd_, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return WriteError{"write", name_, errno};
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
