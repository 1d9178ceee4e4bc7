// The only way the layer writes: streams whose writes report failure.
#pragma once

#include <poll.h>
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
  // The system calls themselves, replaceable so that tests can give answers no real file
  // does.
  using WriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);
  using PollFunction = int (*)(pollfd* fds, nfds_t count, int timeout);
  static ssize_t systemWrite(int fd, const void* data, std::size_t size);
  static int systemPoll(pollfd* fds, nfds_t count, int timeout);

  constexpr FdOutputStream(int fd, std::string_view name, WriteFunction writeFunction = systemWrite,
                           PollFunction pollFunction = systemPoll)
      : fd_(fd), name_(name), writeFunction_(writeFunction), pollFunction_(pollFunction) {}

 private:
  // How a wait for room ended.
  enum class WaitEnd {
    kRoom,
    kCannotTake,  // the descriptor takes no more bytes: its reader went away, or an error
    kFailed,      // the wait itself failed
  };

  std::optional<WriteError> writeAll(std::string_view text) override;
  WaitEnd waitForRoom() const;

  int fd_;
  std::string_view name_;
  WriteFunction writeFunction_;
  PollFunction pollFunction_;
};

OutputStream& standardOutput();
OutputStream& standardError();

}  // namespace cmdline
