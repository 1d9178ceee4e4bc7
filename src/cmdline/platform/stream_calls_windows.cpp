#include <io.h>
#include <windows.h>

#include <cerrno>

#include "cmdline/platform/stream_calls.h"
#include "cmdline/platform/windows_errors.h"

namespace cmdline::platform {
namespace {

// A console is given text in pieces of at most this many UTF-8 bytes, each converted on
// the stack: no write needs the heap.
constexpr int kConsolePieceBytes = 1024;

// Sets errno to the POSIX error a failed Windows call's error stands for.
void setErrnoFromLastError() {
  errno = posixErrorFor(GetLastError());
}

// The length of the longest run of whole characters at the start of `bytes` that is at
// most `limit` long: a piece never ends inside a character that goes on after it.
int wholeCharactersWithin(const unsigned char* bytes, std::size_t size, int limit) {
  if (size <= static_cast<std::size_t>(limit)) {
    return static_cast<int>(size);
  }
  int cut = limit;
  // A UTF-8 character has at most three continuation bytes; a longer run is not UTF-8,
  // and is cut anywhere.
  while (cut > limit - 3 && (bytes[cut] & 0xC0) == 0x80) {
    --cut;
  }
  return (bytes[cut] & 0xC0) == 0x80 ? limit : cut;
}

std::ptrdiff_t writeToConsole(HANDLE console, const unsigned char* bytes, std::size_t size) {
  const int piece = wholeCharactersWithin(bytes, size, kConsolePieceBytes);
  // A piece of n UTF-8 bytes is at most n UTF-16 units; bytes that are not UTF-8 become
  // U+FFFD.
  wchar_t wide[kConsolePieceBytes];
  const int units = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(bytes), piece,
                                        wide, kConsolePieceBytes);
  if (units <= 0) {
    setErrnoFromLastError();
    return -1;
  }
  for (int done = 0; done < units;) {
    DWORD written = 0;
    if (!WriteConsoleW(console, wide + done, static_cast<DWORD>(units - done), &written, nullptr)) {
      setErrnoFromLastError();
      return -1;
    }
    if (written == 0) {
      return 0;
    }
    done += static_cast<int>(written);
  }
  return piece;
}

}  // namespace

std::ptrdiff_t writeSome(int fd, const void* data, std::size_t size) {
  const intptr_t osHandle = _get_osfhandle(fd);
  if (osHandle == -1 || osHandle == -2) {  // not open; -2: no stream was given
    errno = EBADF;
    return -1;
  }
  const HANDLE handle = reinterpret_cast<HANDLE>(osHandle);
  DWORD consoleMode = 0;
  if (GetConsoleMode(handle, &consoleMode)) {
    return writeToConsole(handle, static_cast<const unsigned char*>(data), size);
  }
  // The bytes as they are, past the C run-time's text mode: no line end gains a CR.
  constexpr std::size_t kMostPerCall = 1 << 30;
  DWORD written = 0;
  if (!WriteFile(handle, data, static_cast<DWORD>(size < kMostPerCall ? size : kMostPerCall),
                 &written, nullptr)) {
    setErrnoFromLastError();
    return -1;
  }
  return static_cast<std::ptrdiff_t>(written);
}

Wait waitForRoom(int) {
  return Wait::kFailed;
}

}  // namespace cmdline::platform
