// The only way the layer writes: streams whose writes report failure.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "cmdline/platform/stream_calls.h"

namespace cmdline {

struct WriteError {
  std::string_view operation;  // such as "write"
  std::string_view stream;     // the stream's name, such as "stdout"
  int systemError;             // an errno value
};

class OutputStream {
 public:
  // Writes all of `text` or reports why not. After a refusal the stream stays silent: every
  // later write reports that first refusal and writes nothing, so what reaches the stream is
  // always a prefix of what was meant for it.
  std::optional<WriteError> write(std::string_view text) {
    if (!refusal_) {
      refusal_ = writeAll(text);
    }
    return refusal_;
  }

  // Whether any write to this stream was refused: output was lost, which the exit status
  // must show even when nothing else failed.
  bool anyWriteRefused() const { return refusal_.has_value(); }

 protected:
  constexpr OutputStream() = default;
  // Streams are never deleted through this interface; a trivial destructor keeps the
  // process-wide standard streams free of exit-time destructors.
  ~OutputStream() = default;

 private:
  virtual std::optional<WriteError> writeAll(std::string_view text) = 0;

  std::optional<WriteError> refusal_;
};

// Unbuffered: every write goes straight to the file descriptor. A descriptor that another
// process made non-blocking is waited for, as a blocking one would be; its mode is its
// owners' and stays as it is.
class FdOutputStream final : public OutputStream {
 public:
  // The system calls themselves (platform/stream_calls.h), replaceable so that tests can
  // give answers no real file does.
  using WriteFunction = std::ptrdiff_t (*)(int fd, const void* data, std::size_t size);
  using WaitFunction = platform::Wait (*)(int fd);

  constexpr FdOutputStream(int fd, std::string_view name,
                           WriteFunction writeFunction = platform::writeSome,
                           WaitFunction waitFunction = platform::waitForRoom)
      : fd_(fd), name_(name), writeFunction_(writeFunction), waitFunction_(waitFunction) {}

 private:
  std::optional<WriteError> writeAll(std::string_view text) override;
  // Waits for room again after an interrupted wait: how the wait ended.
  platform::Wait waitForRoom() const;

  int fd_;
  std::string_view name_;
  WriteFunction writeFunction_;
  WaitFunction waitFunction_;
};

OutputStream& standardOutput();
OutputStream& standardError();

}  // namespace cmdline
