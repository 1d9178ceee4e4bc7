#include "cmdline/output_stream.h"

#include <errno.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "cmdline/errors.h"

namespace cmdline {
namespace {

constinit FdOutputStream standardOutputStream(STDOUT_FILENO, "stdout");
constinit FdOutputStream standardErrorStream(STDERR_FILENO, "stderr");

// Composed when the handler is installed: once memory has run out, nothing may allocate.
constexpr std::string_view kOutOfMemory = ": out of memory\n";
constexpr std::size_t kMaxProgramName = 64;
constinit char outOfMemoryMessage[kMaxProgramName + kOutOfMemory.size()] = {};
constinit std::size_t outOfMemoryMessageSize = 0;

// operator new calls this again each time it returns, so it must not return.
[[noreturn]] void reportOutOfMemory() {
  standardError().write(std::string_view(outOfMemoryMessage, outOfMemoryMessageSize));
  // _exit, not exit: nothing registered for process exit may run, it could allocate.
  _exit(kExitFailure);
}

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

std::optional<WriteError> MemoryOutputStream::writeAll(std::string_view text) {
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

void ignoreWriteFailureSignals() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

void endProcessWhenMemoryRunsOut(std::string_view programName) {
  const std::size_t nameSize = std::min(programName.size(), kMaxProgramName);
  programName.copy(outOfMemoryMessage, nameSize);
  kOutOfMemory.copy(outOfMemoryMessage + nameSize, kOutOfMemory.size());
  outOfMemoryMessageSize = nameSize + kOutOfMemory.size();
  std::set_new_handler(reportOutOfMemory);
}

}  // namespace cmdline
