// Runs a program with an explicit argument vector and environment, capturing what it writes.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// What a standard output or standard error of the child is connected to.
enum class Sink {
  kPipe,        // captured
  kClosed,      // the descriptor is not open in the child
  kDevFull,     // every write fails with ENOSPC
  kBrokenPipe,  // a pipe whose reader has already gone: writes fail with EPIPE
  kReadOnly,    // /dev/null opened for reading only: writes fail with EBADF
  kFile,        // a new regular file, captured: the only kind a file-size limit applies to
  // A pipe set non-blocking, as another process sharing it could have set it, with only
  // ChildProcess::pipeRoom bytes of room left; captured by a reader that starts
  // ChildProcess::readerDelay after the child.
  kNonBlockingPipe,
  // A stream socket, set non-blocking and full, whose other end reads nothing: after
  // ChildProcess::readerDelay it shuts down reading and is held open until the child ends.
  kNonBlockingSocketShutDown,
};

// Whether what the child writes there is read back.
constexpr bool isCaptured(Sink sink) {
  return sink == Sink::kPipe || sink == Sink::kFile || sink == Sink::kNonBlockingPipe;
}

// One child process to start: what it executes, with which arguments and environment,
// where its output goes and under which limits.
struct ChildProcess {
  std::string program = {};                   // the file executed
  std::vector<std::string> argv = {};         // the whole vector, argv[0] included; empty: argc 0
  std::vector<std::string> environment = {};  // "NAME=value" entries: all the child sees
  Sink stdoutSink = Sink::kPipe;
  Sink stderrSink = Sink::kPipe;
  // Resource limits, soft and hard, set in the child before it executes the program.
  std::optional<std::uint64_t> fileSizeLimit = {};      // RLIMIT_FSIZE, in bytes
  std::optional<std::uint64_t> addressSpaceLimit = {};  // RLIMIT_AS, in bytes
  std::optional<std::uint64_t> stackLimit = {};         // RLIMIT_STACK, in bytes
  // For Sink::kNonBlockingPipe.
  std::size_t pipeRoom = 0;
  std::chrono::milliseconds readerDelay{0};
  // For Sink::kNonBlockingPipe: after readerDelay the reader closes its end, reading
  // nothing, so the child finds a pipe without reader.
  bool readerLeaves = false;
};

struct Termination {
  bool exited = false;  // false: ended by a signal
  int code = 0;         // the exit status, or the signal number
  bool coreDumped = false;

  friend bool operator==(const Termination&, const Termination&) = default;
};

std::string describe(const Termination& termination);

struct Outcome {
  std::string out;  // empty unless stdout is captured
  std::string err;  // empty unless stderr is captured
  Termination termination;
};

struct RunResult {
  std::optional<Outcome> outcome;
  std::string failure;  // why the child could not be run or waited for, when !outcome
};

// A child still running after `timeout` is killed and reported as a failure.
RunResult runProcess(const ChildProcess& child, std::chrono::milliseconds timeout);

}  // namespace e2e
