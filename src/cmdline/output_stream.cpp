#include "cmdline/output_stream.h"

#include <string.h>

#include <cerrno>
#include <cstdint>

#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

// Descriptors 1 and 2, as on every system with a C run-time.
constinit FdOutputStream standardOutputStream(1, "stdout");
constinit FdOutputStream standardErrorStream(2, "stderr");

// Error names and descriptions as the build machine's C library gives them, so that every
// binary, on any C library, words an error alike. The table is keyed by name: each entry
// takes its number from the C library compiled against, which numbers errors its own way.
#include "cmdline/error_texts.inc"

consteval bool eachNumberIsNamedOnce() {
  for (const ErrorTextEntry& entry : kErrorTextEntries) {
    int named = 0;
    for (const ErrorTextEntry& other : kErrorTextEntries) {
      named += other.number == entry.number ? 1 : 0;
    }
    if (named != 1) {
      return false;
    }
  }
  return true;
}
static_assert(eachNumberIsNamedOnce(), "two error names of the table share a number");

}  // namespace

void appendWriteError(TextBuffer& out, const WriteError& error) {
  const char* errorName = "unknown error";
  const char* errorText = "no description";
  for (const ErrorTextEntry& entry : kErrorTextEntries) {
    if (entry.number == error.systemError) {
      errorName = kErrorTexts + entry.offset;
      errorText = errorName + strlen(errorName) + 1;
      break;
    }
  }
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
