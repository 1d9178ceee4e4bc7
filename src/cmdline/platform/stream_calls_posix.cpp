#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "cmdline/platform/stream_calls.h"

namespace cmdline::platform {

std::ptrdiff_t writeSome(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}

Wait waitForRoom(int fd) {
  pollfd polled{fd, POLLOUT, 0};
  const int ready = ::poll(&polled, 1, -1);
  if (ready < 0 && errno == EINTR) {
    return Wait::kInterrupted;
  }
  // With no timeout, an answer of 0 would come only from a broken poll; waiting on it
  // could spin for ever.
  if (ready <= 0) {
    return Wait::kFailed;
  }
  return (polled.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0 ? Wait::kWritable
                                                                : Wait::kCannotTake;
}

}  // namespace cmdline::platform
