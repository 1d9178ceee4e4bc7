// Starts a Windows program as the end-to-end tests start a POSIX one: with the invocation
// name chosen apart from the file run, and with the standard handles this launcher has,
// or without standard output or error. Its exit status is the program's.
//   windows_launcher [--closed-stdout] [--closed-stderr] INVOCATION-NAME PROGRAM [ARGUMENT...]
// Each argument is quoted so that the C run-time's split of the command line gives it back.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

// The argument as the C run-time reads it back: between quotes, with the backslashes
// before a quote, or before the closing quote, doubled and each quote escaped.
void appendQuoted(std::wstring& line, const wchar_t* argument) {
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t* c = argument; *c != L'\0'; ++c) {
    if (*c == L'\\') {
      ++backslashes;
      continue;
    }
    if (*c == L'"') {
      line.append(2 * backslashes + 1, L'\\');
    } else {
      line.append(backslashes, L'\\');
    }
    backslashes = 0;
    line += *c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

// A handle the child can use, or none: GetStdHandle answers null or INVALID_HANDLE_VALUE
// for a stream the launcher was started without.
HANDLE standardHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  bool closedStdout = false;
  bool closedStderr = false;
  for (; argc > 1; --argc, ++argv) {
    if (std::wcscmp(argv[1], L"--closed-stdout") == 0) {
      closedStdout = true;
    } else if (std::wcscmp(argv[1], L"--closed-stderr") == 0) {
      closedStderr = true;
    } else {
      break;
    }
  }
  if (argc < 3) {
    std::fputws(
        L"usage: windows_launcher [--closed-stdout] [--closed-stderr] INVOCATION-NAME "
        L"PROGRAM [ARGUMENT...]\n",
        stderr);
    return 125;
  }
  // The invocation name is the first word of the command line, quoted as the others are:
  // the run-time under wine reads backslashes and quotes in it as in any argument.
  std::wstring line;
  appendQuoted(line, argv[1]);
  for (int i = 3; i < argc; ++i) {
    line += L' ';
    appendQuoted(line, argv[i]);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = standardHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = closedStdout ? nullptr : standardHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = closedStderr ? nullptr : standardHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  // Under load wine now and then fails to start a process (ERROR_INTERNAL_ERROR) before the
  // program has run at all: that is tried again, a few times.
  DWORD error = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (CreateProcessW(argv[2], line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
      error = 0;
      break;
    }
    error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR) {
      break;
    }
    Sleep(100);
  }
  if (error != 0) {
    std::fwprintf(stderr, L"windows_launcher: cannot start %ls: error %lu\n", argv[2], error);
    return 126;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
