#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "cmdline/platform/stream_calls.h"

namespace cmdline::platform {

std::ptrdiff_t writeSome(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}

namespace {

// Long enough that a slow reader costs a few wake-ups a second, short enough that a reader
// that will never read again is noticed at once.
constexpr int kWaitMilliseconds = 250;

}  // namespace

Wait waitForRoom(int fd) {
  pollfd polled{fd, POLLOUT, 0};
  const int ready = ::poll(&polled, 1, kWaitMilliseconds);
  if (ready < 0 && errno == EINTR) {
    return Wait::kInterrupted;
  }
  if (ready == 0) {
    return Wait::kStillFull;
  }
  if (ready < 0) {
    return Wait::kFailed;
  }
  return (polled.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0 ? Wait::kWritable
                                                                : Wait::kCannotTake;
}

}  // namespace cmdline::platform
