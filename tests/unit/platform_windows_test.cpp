// The Windows system calls behind the output streams and the argument vector, and the
// program started with command lines no POSIX system can give it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cmdline/platform/arguments.h"
#include "cmdline/platform/stream_calls.h"
#include "cmdline/platform/windows_errors.h"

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

// Each Windows error a write can report, and the POSIX error a Linux write would give in
// its place.
TEST(WindowsErrors, EachIsNamedAsOnLinux) {
  struct Row {
    DWORD windowsError;
    int posixError;
  };
  const Row rows[] = {
      {ERROR_BROKEN_PIPE, EPIPE},
      {ERROR_NO_DATA, EPIPE},
      {ERROR_PIPE_NOT_CONNECTED, EPIPE},
      {ERROR_DISK_FULL, ENOSPC},
      {ERROR_HANDLE_DISK_FULL, ENOSPC},
      {ERROR_FILE_TOO_LARGE, EFBIG},
      {ERROR_INVALID_HANDLE, EBADF},
      {ERROR_ACCESS_DENIED, EBADF},
      {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
      {ERROR_OUTOFMEMORY, ENOMEM},
      {ERROR_NO_SYSTEM_RESOURCES, ENOMEM},
      {ERROR_GEN_FAILURE, EIO},
      {ERROR_SUCCESS, EIO},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(platform::posixErrorFor(row.windowsError), row.posixError)
        << "Windows error " << row.windowsError;
  }
}

// A C run-time descriptor of a file opened with `access`, the file deleted when it closes.
int openScratchFile(DWORD access) {
  wchar_t folder[MAX_PATH];
  wchar_t path[MAX_PATH];
  EXPECT_NE(GetTempPathW(MAX_PATH, folder), 0u);
  EXPECT_NE(GetTempFileNameW(folder, L"bw", 0, path), 0u);
  const HANDLE file =
      CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE);
  return _open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
}

TEST(WindowsStreamCalls, AHandleOpenForReadingOnlyIsABadDescriptor) {
  const int readOnly = openScratchFile(GENERIC_READ);
  errno = 0;
  EXPECT_EQ(platform::writeSome(readOnly, "x", 1), -1);
  EXPECT_EQ(errno, EBADF);
  _close(readOnly);
  const int writable = openScratchFile(GENERIC_READ | GENERIC_WRITE);
  EXPECT_EQ(platform::writeSome(writable, "xy", 2), 2);
  _close(writable);
}

TEST(WindowsStreamCalls, TheNulDeviceTakesEverything) {
  const HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(nul), 0);
  EXPECT_EQ(platform::writeSome(fd, "Build.", 6), 6);
  _close(fd);
}

TEST(WindowsStreamCalls, FailuresAreNamedAsOnPosixSystems) {
  Pipe pipe;
  CloseHandle(pipe.readEnd);
  pipe.readEnd = nullptr;
  EXPECT_EQ(platform::writeSome(pipe.writeFd, "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  EXPECT_EQ(platform::waitForRoom(pipe.writeFd), platform::Wait::kFailed);
  EXPECT_EQ(platform::writeSome(1000, "x", 1), -1);
  EXPECT_EQ(errno, EBADF);
  // A handle closed behind the C run-time's back: WriteFile's ERROR_INVALID_HANDLE.
  Pipe another;
  CloseHandle(reinterpret_cast<HANDLE>(_get_osfhandle(another.writeFd)));
  errno = 0;
  EXPECT_EQ(platform::writeSome(another.writeFd, "x", 1), -1);
  EXPECT_EQ(errno, EBADF);
}

// Standard output a console: run under a terminal to have one, with BRICKWISE_CONSOLE_TEST
// set so that a missing console fails the test (script -qec "wine unit_tests.exe" /dev/null).
// What the console shows is read back from its cells.
TEST(WindowsConsole, ShowsUtf8TextAsItsCharacters) {
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO before{};
  if (!GetConsoleMode(console, &mode) || !GetConsoleScreenBufferInfo(console, &before)) {
    ASSERT_EQ(std::getenv("BRICKWISE_CONSOLE_TEST"), nullptr) << "standard output is no console";
    GTEST_SKIP() << "standard output is no console";
  }
  // 400 euro signs are 1,200 bytes: the first piece ends inside one. A byte that is not
  // UTF-8 shows as U+FFFD.
  std::string text = "\xc3\xbc\xff";
  std::wstring shown = L"\u00fc\ufffd";
  for (int i = 0; i < 400; ++i) {
    text += "\xe2\x82\xac";
    shown += L'\u20ac';
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const std::ptrdiff_t written = platform::writeSome(1, text.data() + done, text.size() - done);
    ASSERT_GT(written, 0);
    done += static_cast<std::size_t>(written);
  }
  std::wstring cells(shown.size(), L'\0');
  DWORD read = 0;
  ASSERT_TRUE(ReadConsoleOutputCharacterW(console, cells.data(), static_cast<DWORD>(cells.size()),
                                          before.dwCursorPosition, &read));
  EXPECT_EQ(read, shown.size());
  EXPECT_TRUE(cells == shown);
}

// Text of 1-, 2-, 3- and 4-byte characters placed at every offset across the end of the
// first 1,024-byte piece, each written from the top left corner of the screen and read back
// from the cells as characters.
TEST(WindowsConsole, APieceEndsBetweenCharactersAtEveryOffset) {
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  if (!GetConsoleMode(console, &mode) || !GetConsoleScreenBufferInfo(console, &screen)) {
    ASSERT_EQ(std::getenv("BRICKWISE_CONSOLE_TEST"), nullptr) << "standard output is no console";
    GTEST_SKIP() << "standard output is no console";
  }
  struct Character {
    std::string_view utf8;
    std::wstring_view utf16;
  };
  const Character characters[] = {
      {"b", L"b"},
      {"\xc3\xbc", L"\u00fc"},
      {"\xe2\x82\xac", L"\u20ac"},
      {"\xf0\x90\x8d\x88", L"\U00010348"},
  };
  const std::size_t cells = static_cast<std::size_t>(screen.dwSize.X) * screen.dwSize.Y;
  for (const Character& character : characters) {
    for (std::size_t offset = 0; offset < 2 * character.utf8.size(); ++offset) {
      // `offset` ASCII letters, then the character until the text is past 1,030 bytes.
      std::string text(offset, 'a');
      std::wstring shown(offset, L'a');
      while (text.size() <= 1030) {
        text += character.utf8;
        shown += character.utf16;
      }
      ASSERT_LT(shown.size(), cells) << "the screen is too small";
      const COORD corner{0, 0};
      DWORD filled = 0;
      ASSERT_TRUE(
          FillConsoleOutputCharacterW(console, L' ', static_cast<DWORD>(cells), corner, &filled));
      ASSERT_TRUE(SetConsoleCursorPosition(console, corner));
      for (std::size_t done = 0; done < text.size();) {
        const std::ptrdiff_t written =
            platform::writeSome(1, text.data() + done, text.size() - done);
        ASSERT_GT(written, 0);
        done += static_cast<std::size_t>(written);
      }
      std::wstring read(shown.size(), L'\0');
      DWORD count = 0;
      ASSERT_TRUE(ReadConsoleOutputCharacterW(console, read.data(), static_cast<DWORD>(read.size()),
                                              corner, &count));
      EXPECT_TRUE(read == shown) << character.utf8.size() << "-byte characters after " << offset
                                 << " letters";
    }
  }
}

// What the program wrote to standard output and its status, started with `commandLine`.
struct ProgramRun {
  std::string out;
  DWORD status = 0;
};
ProgramRun runProgram(const char* path, std::wstring commandLine) {
  // The build's path of the program; under wine a POSIX one, on drive Z:.
  std::wstring program;
  for (const char* c = path; *c != '\0'; ++c) {
    program += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  }
  if (path[0] == '/') {
    program = L"Z:" + program;
  }
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherited, 1 << 16));
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  ProgramRun run;
  const bool started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      0, nullptr, nullptr, &startup, &process);
  CloseHandle(writeEnd);
  EXPECT_TRUE(started) << "cannot start " << path;
  if (started) {
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0) {
      run.out.append(buffer, read);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  CloseHandle(readEnd);
  return run;
}

TEST(WindowsProgram, ShowsItsNameWithoutFolderDriveOrExe) {
  const ProgramRun run = runProgram(BRICKWISE_PROGRAM, L"C:\\tools\\BRICKWISE.EXE --help");
  EXPECT_NE(run.out.find("\nUSAGE:\n   BRICKWISE [global options]"), std::string::npos) << run.out;
  EXPECT_EQ(run.status, 0u);
}

TEST(WindowsProgram, TakesEveryCharacterOfTheCommandLine) {
  // U+00FC, U+20AC, U+65E5 U+672C, U+0100 and U+1F600, which no ANSI code page holds all of.
  const ProgramRun run =
      runProgram(BRICKWISE_PROGRAM, L"brickwise build -f=\u00fc\u20ac\u65e5\u672c\u0100\U0001F600");
  EXPECT_EQ(
      run.out.substr(0, run.out.find('\n')),
      "Incorrect Usage: invalid boolean value \"\u00fc\u20ac\u65e5\u672c\u0100\U0001F600\" for "
      "-f: parsing \"\u00fc\u20ac\u65e5\u672c\u0100\U0001F600\": invalid syntax");
  EXPECT_EQ(run.status, 2u);
}

TEST(WindowsProgram, ALoneSurrogateShowsAsItsBytesInQuotedText) {
  std::wstring commandLine = L"brickwise build -f=a";
  commandLine += static_cast<wchar_t>(0xD800);
  const ProgramRun run = runProgram(BRICKWISE_PROGRAM, commandLine);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "Incorrect Usage: invalid boolean value \"a\\xed\\xa0\\x80\" for -f: parsing "
            "\"a\\xed\\xa0\\x80\": invalid syntax");
  EXPECT_EQ(run.status, 2u);
}

// The stack protector's canary is drawn afresh for each process, and a failed check ends the
// process as Windows' own stack checks do, before the function returns.
TEST(WindowsStackGuard, EachRunHasACanaryOfItsOwn) {
  const ProgramRun first = runProgram(STACK_GUARD_PROBE, L"stack_guard_probe canary");
  const ProgramRun second = runProgram(STACK_GUARD_PROBE, L"stack_guard_probe canary");
  ASSERT_EQ(first.out.size(), 16u) << first.out;
  EXPECT_NE(first.out, second.out);
  // Not the value the program is linked with, which stays when no seed is had.
  EXPECT_NE(first.out, "5f3b9e4c2a7d1860");
}

TEST(WindowsStackGuard, AnOverrunEndsTheProcessWithStackBufferOverrun) {
  const ProgramRun within = runProgram(STACK_GUARD_PROBE, L"stack_guard_probe overrun 16");
  EXPECT_EQ(within.out, "returned");
  EXPECT_EQ(within.status, 0u);
  const ProgramRun past = runProgram(STACK_GUARD_PROBE, L"stack_guard_probe overrun 64");
  EXPECT_EQ(past.out, "");
  EXPECT_EQ(past.status, static_cast<DWORD>(STATUS_STACK_BUFFER_OVERRUN));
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
