#include "cmdline/output_stream.h"

#include <errno.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>

namespace cmdline {
namespace {

constinit FdOutputStream standardOutputStream(STDOUT_FILENO, "stdout");
constinit FdOutputStream standardErrorStream(STDERR_FILENO, "stderr");

}  // namespace

std::string describeWriteError(const WriteError& error) {
  const char* errorName = strerrorname_np(error.systemError);
  const char* errorText = strerrordesc_np(error.systemError);
  std::string text = "WriteError{Op: \"";
  text += error.operation;
  text += "\", Stream: \"";
  text += error.stream;
  text += "\", Err: ";
  text += errorName ? errorName : "unknown error";
  text += " (";
  text += errorText ? errorText : "no description";
  text += ")}";
  return text;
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

std::optional<WriteError> MemoryOutputStream::write(std::string_view text) {
  if (limit_ && text.size() > *limit_ - text_.size()) {
    return WriteError{"write", "memory", ENOSPC};
  }
  text_ += text;
  return std::nullopt;
}

std::optional<WriteError> writeJoined(OutputStream& output,
                                      std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces) {
    size += piece.size();
  }
  std::string text;
  text.reserve(size);
  for (std::string_view piece : pieces) {
    text += piece;
  }
  return output.write(text);
}

OutputStream& standardOutput() {
  return standardOutputStream;
}
OutputStream& standardError() {
  return standardErrorStream;
}

void ignoreBrokenPipeSignal() {
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace cmdline
