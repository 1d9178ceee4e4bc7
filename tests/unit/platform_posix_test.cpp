// The POSIX system calls behind the output streams, against real pipes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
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

// `fd` set non-blocking and filled to the last byte it takes.
void fillNonBlocking(int fd) {
  ASSERT_EQ(fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK), 0);
  const std::string block(4096, '.');
  for (std::size_t size = block.size(); size != 0;) {
    if (write(fd, block.data(), size) < 0) {
      ASSERT_EQ(errno, EAGAIN);
      size /= 2;
    }
  }
}

// A full non-blocking socket whose reader shuts down reading: the kernel gives the waiting
// writer no sign of it, but the next write fails with EPIPE.
TEST(FdOutputStream, AFullSocketWhoseReaderShutsDownReadingRefusesWithinASecond) {
  platform::ignoreWriteSignals();
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
  fillNonBlocking(fds[0]);
  std::promise<std::optional<WriteError>> result;
  std::thread writer([&] {
    FdOutputStream stream(fds[0], "socket");
    result.set_value(stream.write("Usage: brickwise\n"));
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(shutdown(fds[1], SHUT_RD), 0);
  std::future<std::optional<WriteError>> ended = result.get_future();
  const bool inTime = ended.wait_for(std::chrono::seconds(1)) == std::future_status::ready;
  EXPECT_TRUE(inTime) << "still waiting a second after the reader shut down reading";
  // Closing the reader's end ends any wait, so that the test itself ends.
  close(fds[1]);
  writer.join();
  const std::optional<WriteError> error = ended.get();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->operation, "write");
  EXPECT_EQ(error->systemError, EPIPE);
  close(fds[0]);
}

std::atomic<int> waitCalls{0};

platform::Wait countedWait(int fd) {
  ++waitCalls;
  return platform::waitForRoom(fd);
}

// A reader that reads nothing for a second, then everything: the writer waits, waking a
// few times a second, and every byte arrives.
TEST(FdOutputStream, WakesAFewTimesASecondForAReaderThatTakesItsTime) {
  Pipe pipe;
  const int* fds = pipe.fds;
  fillNonBlocking(fds[1]);
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    char buffer[4096];
    while (read(fds[0], buffer, sizeof buffer) > 0) {
    }
  });
  waitCalls = 0;
  FdOutputStream stream(fds[1], "pipe", platform::writeSome, countedWait);
  EXPECT_FALSE(stream.write(std::string(100, 'x')).has_value());
  pipe.closeEnd(1);
  reader.join();
  EXPECT_GE(waitCalls.load(), 1);
  EXPECT_LE(waitCalls.load(), 8);
}

}  // namespace
}  // namespace cmdline
