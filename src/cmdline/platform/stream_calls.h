// The system calls behind the output streams: write some bytes, wait for room.
#pragma once

#include <cstddef>

namespace cmdline::platform {

// Writes up to `size` bytes of `data` to descriptor `fd`: the count taken, or -1 with errno
// set. On Windows a console is written through its wide-character interface, so that it
// shows UTF-8 text as such; the count is then of the UTF-8 bytes shown.
std::ptrdiff_t writeSome(int fd, const void* data, std::size_t size);

// What waiting for a full descriptor to take bytes again came to.
enum class Wait {
  kWritable,     // it takes bytes again
  kStillFull,    // no room yet after a while: write again, which tells whether it still can
  kInterrupted,  // a signal ended the wait: wait again
  kCannotTake,   // it takes no more bytes: its reader went away, or an error
  kFailed,       // the wait itself failed
};

// Waits until `fd` takes bytes again, for at most a quarter of a second: a socket whose
// reader shut down reading takes no more bytes and fails the next write, yet never wakes
// the wait. On Windows no standard stream is non-blocking, so nothing is waited for: the
// wait fails.
Wait waitForRoom(int fd);

}  // namespace cmdline::platform
