// Started as the program starts (prepareProcess), reports how the page of the command
// table is mapped during the run: prints its line of /proc/self/maps and exits 0 when the
// page is read-only, 1 when it is writable (or the line cannot be written), 2 when no line
// holds it. The release archives' builds run it before packing (ReleaseArchives.cmake).
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "app/command_table.h"
#include "cmdline/process.h"

namespace {

char maps[1 << 16];

// The hexadecimal number at `text`, and where it ends.
std::uintptr_t hexadecimal(const char*& text) {
  std::uintptr_t value = 0;
  for (;; ++text) {
    const char digit = *text;
    if (digit >= '0' && digit <= '9') {
      value = value * 16 + static_cast<std::uintptr_t>(digit - '0');
    } else if (digit >= 'a' && digit <= 'f') {
      value = value * 16 + static_cast<std::uintptr_t>(digit - 'a' + 10);
    } else {
      return value;
    }
  }
}

}  // namespace

int main() {
  cmdline::prepareProcess(brickwise::kProgramName);
  const auto table = reinterpret_cast<std::uintptr_t>(&brickwise::application());
  const int file = open("/proc/self/maps", O_RDONLY);
  std::size_t length = 0;
  ssize_t count = 0;
  while (file >= 0 && length < sizeof maps - 1 &&
         (count = read(file, maps + length, sizeof maps - 1 - length)) > 0) {
    length += static_cast<std::size_t>(count);
  }
  maps[length] = '\0';
  // Lines read "begin-end perms offset device inode path".
  for (const char* line = maps; *line != '\0';) {
    const char* lineEnd = std::strchr(line, '\n');
    const std::size_t lineLength =
        lineEnd != nullptr ? static_cast<std::size_t>(lineEnd - line) + 1 : std::strlen(line);
    const char* field = line;
    const std::uintptr_t begin = hexadecimal(field);
    ++field;
    const std::uintptr_t end = hexadecimal(field);
    if (begin <= table && table < end && *field == ' ') {
      const bool shown = write(STDOUT_FILENO, line, lineLength) == static_cast<ssize_t>(lineLength);
      return field[2] == 'w' || !shown ? 1 : 0;
    }
    line += lineLength;
  }
  return 2;
}
