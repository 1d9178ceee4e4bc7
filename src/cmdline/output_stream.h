// The only way the layer writes: streams whose writes report failure.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string_view>

namespace cmdline {

struct WriteError {
  std::string_view operation;  // such as "write"
  std::string_view stream;     // the stream's name, such as "stdout"
  int systemError;             // an errno value
};

class TextBuffer;

// Appends one line naming the failure and its details, for diagnostics.
void appendWriteError(TextBuffer& out, const WriteError& error);

class OutputStream {
 public:
  // Writes all of `text` or reports why not; a refusal is remembered.
  std::optional<WriteError> write(std::string_view text) {
    std::optional<WriteError> error = writeAll(text);
    writeRefused_ = writeRefused_ || error.has_value();
    return error;
  }

  // Whether any write to this stream was refused: output was lost, which the exit status
  // must show even when nothing else failed.
  bool anyWriteRefused() const { return writeRefused_; }

 protected:
  constexpr OutputStream() = default;
  // Streams are never deleted through this interface; a trivial destructor keeps the
  // process-wide standard streams free of exit-time destructors.
  ~OutputStream() = default;

 private:
  virtual std::optional<WriteError> writeAll(std::string_view text) = 0;

  bool writeRefused_ = false;
};

// Unbuffered: every write goes straight to the file descriptor.
class FdOutputStream final : public OutputStream {
 public:
  // The system call itself, replaceable so that tests can give answers no real file does.
  using WriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);
  static ssize_t systemWrite(int fd, const void* data, std::size_t size);

  constexpr FdOutputStream(int fd, std::string_view name, WriteFunction writeFunction = systemWrite)
      : fd_(fd), name_(name), writeFunction_(writeFunction) {}

 private:
  std::optional<WriteError> writeAll(std::string_view text) override;

  int fd_;
  std::string_view name_;
  WriteFunction writeFunction_;
};

OutputStream& standardOutput();
OutputStream& standardError();

}  // namespace cmdline
