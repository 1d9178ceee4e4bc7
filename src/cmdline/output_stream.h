// The only way the layer writes: streams whose writes report failure.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace cmdline {

struct WriteError {
  std::string_view operation;  // such as "write"
  std::string_view stream;     // the stream's name, such as "stdout"
  int systemError;             // an errno value
};

// One line naming the failure and its details, for diagnostics.
std::string describeWriteError(const WriteError& error);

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

// Collects everything written; refuses writes once `limit` bytes would be exceeded.
class MemoryOutputStream final : public OutputStream {
 public:
  MemoryOutputStream() = default;
  explicit MemoryOutputStream(std::size_t limit) : limit_(limit) {}

  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::optional<WriteError> writeAll(std::string_view text) override;

  std::string text_;
  std::optional<std::size_t> limit_;
};

// Joins `pieces` and writes them with one write, so they stay together on the stream.
std::optional<WriteError> writeJoined(OutputStream& output,
                                      std::initializer_list<std::string_view> pieces);

OutputStream& standardOutput();
OutputStream& standardError();

// A write to a pipe whose reader has gone (SIGPIPE) or past the file-size limit (SIGXFSZ)
// must fail with EPIPE or EFBIG like any other refused write, not kill the process.
void ignoreWriteFailureSignals();

// From here on, memory that runs out ends the process with status 1 after writing
// "<programName>: out of memory" and a line end to standard error, allocating nothing.
// Only the first 64 bytes of `programName` are kept.
void endProcessWhenMemoryRunsOut(std::string_view programName);

}  // namespace cmdline
