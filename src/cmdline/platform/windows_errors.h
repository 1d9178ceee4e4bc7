// The POSIX error each Windows error of a write stands for, so that the debug line names a
// failure on Windows as on Linux.
#pragma once

#include <winerror.h>

#include <cerrno>

namespace cmdline::platform {

struct WindowsErrorMeaning {
  unsigned long windowsError;
  int posixError;
};

// What WriteFile and WriteConsoleW report on a pipe, a file, a console, NUL and a closed or
// read-only handle. Any other error is EIO.
inline constexpr WindowsErrorMeaning kWindowsWriteErrors[] = {
    // The pipe's reader has gone: before the write, while it is being closed, or (a POSIX
    // pipe under wine) not there at all.
    {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_NO_DATA, EPIPE},
    {ERROR_PIPE_NOT_CONNECTED, EPIPE},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_FILE_TOO_LARGE, EFBIG},
    // Not open, or open for reading only: EBADF for both, as POSIX systems and the C
    // run-time's own _write say.
    {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_ACCESS_DENIED, EBADF},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_NO_SYSTEM_RESOURCES, ENOMEM},
};

consteval bool eachWindowsErrorHasOneMeaning() {
  for (const WindowsErrorMeaning& a : kWindowsWriteErrors) {
    int rows = 0;
    for (const WindowsErrorMeaning& b : kWindowsWriteErrors) {
      rows += a.windowsError == b.windowsError ? 1 : 0;
    }
    if (rows != 1) {
      return false;
    }
  }
  return true;
}
static_assert(eachWindowsErrorHasOneMeaning(), "a Windows error is in the table twice");

constexpr int posixErrorFor(unsigned long windowsError) {
  for (const WindowsErrorMeaning& row : kWindowsWriteErrors) {
    if (row.windowsError == windowsError) {
      return row.posixError;
    }
  }
  return EIO;
}

}  // namespace cmdline::platform
