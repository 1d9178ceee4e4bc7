// The POSIX system calls behind the output streams, against real pipes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "cmdline/output_stream.h"
#include "cmdline/platform/process_setup.h"
#include "cmdline/platform/stream_calls.h"

namespace cmdline {
namespace {

struct Pipe {
  Pipe() { EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0); }
  ~Pipe() {
    for (const int fd : fds) {
      if (fd >= 0) {
        close(fd);
      }
    }
  }
  void closeEnd(int end) {
    close(fds[end]);
    fds[end] = -1;
  }
  int fds[2] = {-1, -1};
};

TEST(PosixStreamCalls, APipeWithoutReaderTakesNoMoreBytes) {
  platform::ignoreWriteSignals();  // as the program does: EPIPE, not SIGPIPE
  Pipe pipe;
  pipe.closeEnd(0);
  EXPECT_EQ(platform::waitForRoom(pipe.fds[1]), platform::Wait::kCannotTake);  // POLLERR
  EXPECT_EQ(platform::writeSome(pipe.fds[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
}

TEST(PosixStreamCalls, AClosedDescriptorTakesNoMoreBytes) {
  Pipe pipe;
  const int fd = pipe.fds[1];
  pipe.closeEnd(1);
  EXPECT_EQ(platform::waitForRoom(fd), platform::Wait::kCannotTake);  // POLLNVAL
}

// A real pipe, set non-blocking with little room left, and a reader that starts late.
TEST(FdOutputStream, WaitsForALateReaderOfANonBlockingPipe) {
  Pipe pipe;
  const int* fds = pipe.fds;
  ASSERT_EQ(fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK), 0);
  const int size = fcntl(fds[1], F_GETPIPE_SZ);
  ASSERT_GT(size, 100);
  const std::string filler(static_cast<std::size_t>(size) - 100, '.');
  ASSERT_EQ(write(fds[1], filler.data(), filler.size()), static_cast<ssize_t>(filler.size()));

  std::string text;
  for (int i = 0; text.size() < 3 * static_cast<std::size_t>(size); ++i) {
    text += std::to_string(i) + '\n';
  }
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
      received.append(buffer, static_cast<std::size_t>(n));
    }
  });
  FdOutputStream stream(fds[1], "pipe");
  const std::optional<WriteError> error = stream.write(text);
  // The descriptor's mode is its owners': it is still non-blocking.
  EXPECT_NE(fcntl(fds[1], F_GETFL) & O_NONBLOCK, 0);
  pipe.closeEnd(1);
  reader.join();
  EXPECT_FALSE(error.has_value());
  EXPECT_EQ(received, filler + text);
}

}  // namespace
}  // namespace cmdline
