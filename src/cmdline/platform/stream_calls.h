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
  kInterrupted,  // a signal ended the wait: wait again
  kCannotTake,   // it takes no more bytes: its reader went away, or an error
  kFailed,       // the wait itself failed
};

// Waits, with no timeout, until `fd` takes bytes again. On Windows no standard stream is
// non-blocking, so nothing is waited for: the wait fails.
Wait waitForRoom(int fd);

}  // namespace cmdline::platform
