// The only way the layer writes: streams whose writes report failure.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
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
  // Writes all of `text` or reports why not.
  virtual std::optional<WriteError> write(std::string_view text) = 0;

 protected:
  // Streams are never deleted through this interface; a trivial destructor keeps the
  // process-wide standard streams free of exit-time destructors.
  ~OutputStream() = default;
};

// Unbuffered: every write goes straight to the file descriptor.
class FdOutputStream final : public OutputStream {
 public:
  constexpr FdOutputStream(int fd, std::string_view name) : fd_(fd), name_(name) {}
  std::optional<WriteError> write(std::string_view text) override;

 private:
  int fd_;
  std::string_view name_;
};

// Collects everything written; refuses writes once `limit` bytes would be exceeded. For
// tests and the fuzz target: defined apart, so that the program links none of it.
class MemoryOutputStream final : public OutputStream {
 public:
  MemoryOutputStream() = default;
  explicit MemoryOutputStream(std::size_t limit) : limit_(limit) {}
  std::optional<WriteError> write(std::string_view text) override;

  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::optional<std::size_t> limit_;
};

OutputStream& standardOutput();
OutputStream& standardError();

}  // namespace cmdline
