// The Windows system calls behind the output streams and the argument vector.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "cmdline/platform/arguments.h"
#include "cmdline/platform/stream_calls.h"

namespace cmdline {
namespace {

// An anonymous pipe, its write end as a C run-time descriptor.
struct Pipe {
  Pipe() {
    HANDLE writeHandle = nullptr;
    EXPECT_TRUE(CreatePipe(&readEnd, &writeHandle, nullptr, 1 << 16));
    writeFd = _open_osfhandle(reinterpret_cast<intptr_t>(writeHandle), _O_WRONLY);
  }
  ~Pipe() {
    if (readEnd != nullptr) {
      CloseHandle(readEnd);
    }
    _close(writeFd);
  }
  std::string readAll(std::size_t size) const {
    std::string text(size, '\0');
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(readEnd, text.data(), static_cast<DWORD>(size), &read, nullptr));
    text.resize(read);
    return text;
  }
  HANDLE readEnd = nullptr;
  int writeFd = -1;
};

TEST(WindowsStreamCalls, BytesGoOutAsTheyAreLineEndsIncluded) {
  Pipe pipe;
  const std::string_view text = "a\nb\r\n\xc3\xbc\n";
  EXPECT_EQ(platform::writeSome(pipe.writeFd, text.data(), text.size()),
            static_cast<std::ptrdiff_t>(text.size()));
  EXPECT_EQ(pipe.readAll(64), text);
}

TEST(WindowsStreamCalls, FailuresAreNamedAsOnPosixSystems) {
  Pipe pipe;
  CloseHandle(pipe.readEnd);
  pipe.readEnd = nullptr;
  EXPECT_EQ(platform::writeSome(pipe.writeFd, "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  EXPECT_EQ(platform::waitForRoom(pipe.writeFd), platform::Wait::kNever);
  EXPECT_EQ(platform::writeSome(1000, "x", 1), -1);
  EXPECT_EQ(errno, EBADF);
}

TEST(WindowsArguments, TheWideCommandLineIsTakenWhole) {
  const platform::ArgumentVector arguments = platform::utf8Arguments(0, nullptr);
  ASSERT_FALSE(arguments.outOfMemory);
  ASSERT_GE(arguments.count, 1);
  EXPECT_EQ(arguments.values[arguments.count], nullptr);
  EXPECT_NE(std::string_view(arguments.values[0]).find("unit_tests"), std::string_view::npos);
}

}  // namespace
}  // namespace cmdline
