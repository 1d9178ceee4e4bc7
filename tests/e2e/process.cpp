#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace e2e {
namespace {

std::string systemFailure(const char* what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

// Owns one file descriptor of the parent.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~Fd() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset(int fd = -1) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Fd read;
  Fd write;
};

// Every descriptor the child inherits to duplicate is close-on-exec and above 2: the test
// itself may run without standard streams, and one that landed on 0, 1 or 2 would be
// clobbered by the child's dup2s.
std::optional<std::string> moveAboveStandardDescriptors(Fd& fd) {
  if (fd.get() > 2) {
    return std::nullopt;
  }
  const int moved = ::fcntl(fd.get(), F_DUPFD_CLOEXEC, 3);
  if (moved < 0) {
    return systemFailure("fcntl", errno);
  }
  fd.reset(moved);
  return std::nullopt;
}

std::optional<std::string> makePipe(Pipe& pipe) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    return systemFailure("pipe2", errno);
  }
  pipe.read.reset(fds[0]);
  pipe.write.reset(fds[1]);
  if (auto failure = moveAboveStandardDescriptors(pipe.read)) {
    return failure;
  }
  return moveAboveStandardDescriptors(pipe.write);
}

// How the child connects one of its standard descriptors: `fd` is the parent's descriptor
// to duplicate there, or -1 for a sink the child opens or closes itself.
struct ChildStream {
  int target;
  Sink sink;
  int fd;
};

// One standard descriptor of the child, made ready before the fork. `captured` is what the
// parent reads back afterwards; `childEnd` keeps the parent's copy of the child's end until
// the child has started.
// `filler` is the number of bytes put into a kNonBlockingPipe before the child starts,
// which the parent reads back first.
// `held` is a kNonBlockingSocketShutDown's reading end, never read.
struct PreparedStream {
  ChildStream child{};
  Fd captured;
  Fd childEnd;
  std::size_t filler = 0;
  Fd held;
};

// Sets the pipe's write end non-blocking and fills the pipe until only `room` bytes fit.
std::optional<std::string> leaveRoom(const Fd& write, std::size_t room, std::size_t& filler) {
  const int flags = ::fcntl(write.get(), F_GETFL);
  if (flags < 0 || ::fcntl(write.get(), F_SETFL, flags | O_NONBLOCK) != 0) {
    return systemFailure("fcntl", errno);
  }
  const int size = ::fcntl(write.get(), F_GETPIPE_SZ);
  if (size < 0) {
    return systemFailure("fcntl F_GETPIPE_SZ", errno);
  }
  if (static_cast<std::size_t>(size) < room) {
    return "a pipe holds only " + std::to_string(size) + " bytes";
  }
  filler = static_cast<std::size_t>(size) - room;
  const std::string bytes(filler, '\0');
  for (std::size_t done = 0; done < filler;) {
    const ssize_t n = ::write(write.get(), bytes.data() + done, filler - done);
    if (n < 0 && errno != EINTR) {
      return systemFailure("filling the pipe", errno);
    }
    done += n > 0 ? static_cast<std::size_t>(n) : 0;
  }
  return std::nullopt;
}

std::optional<std::string> prepare(Sink sink, int target, PreparedStream& stream,
                                   std::size_t pipeRoom) {
  stream.child = ChildStream{target, sink, -1};
  switch (sink) {
    case Sink::kClosed:
    case Sink::kDevFull:
    case Sink::kReadOnly:
      return std::nullopt;
    case Sink::kFile: {
      char path[] = "/tmp/brickwise-e2e-XXXXXX";
      Fd file(::mkostemp(path, O_CLOEXEC));
      if (!file.valid()) {
        return systemFailure("mkostemp", errno);
      }
      ::unlink(path);
      if (auto failure = moveAboveStandardDescriptors(file)) {
        return failure;
      }
      stream.child.fd = file.get();
      stream.captured = std::move(file);
      return std::nullopt;
    }
    case Sink::kNonBlockingSocketShutDown: {
      int fds[2];
      if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        return systemFailure("socketpair", errno);
      }
      Fd reader(fds[0]), writer(fds[1]);
      if (auto failure = moveAboveStandardDescriptors(reader)) {
        return failure;
      }
      if (auto failure = moveAboveStandardDescriptors(writer)) {
        return failure;
      }
      const int flags = ::fcntl(writer.get(), F_GETFL);
      if (flags < 0 || ::fcntl(writer.get(), F_SETFL, flags | O_NONBLOCK) != 0) {
        return systemFailure("fcntl", errno);
      }
      // Full to the last byte it takes.
      const std::string bytes(4096, '\0');
      for (std::size_t size = bytes.size(); size != 0;) {
        if (::write(writer.get(), bytes.data(), size) < 0) {
          if (errno != EAGAIN && errno != EINTR) {
            return systemFailure("filling the socket", errno);
          }
          size /= errno == EAGAIN ? 2 : 1;
        }
      }
      stream.child.fd = writer.get();
      stream.childEnd = std::move(writer);
      stream.held = std::move(reader);
      return std::nullopt;
    }
    case Sink::kPipe:
    case Sink::kBrokenPipe:
    case Sink::kNonBlockingPipe: {
      Pipe pipe;
      if (auto failure = makePipe(pipe)) {
        return failure;
      }
      if (sink == Sink::kNonBlockingPipe) {
        if (auto failure = leaveRoom(pipe.write, pipeRoom, stream.filler)) {
          return failure;
        }
      }
      stream.child.fd = pipe.write.get();
      stream.childEnd = std::move(pipe.write);
      if (sink != Sink::kBrokenPipe) {
        stream.captured = std::move(pipe.read);
      }
      // For kBrokenPipe the read end closes here, before the child starts.
      return std::nullopt;
    }
  }
  return std::string("unknown sink");
}

std::vector<char*> nullTerminated(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (const std::string& text : texts) {
    pointers.push_back(const_cast<char*>(text.c_str()));
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Reads both captured streams to their ends, or until the deadline.
bool drain(std::array<Fd*, 2> sources, std::array<std::string*, 2> sinks,
           std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    std::array<pollfd, 2> polled{};
    std::array<int, 2> which{};
    nfds_t count = 0;
    for (int i = 0; i < 2; ++i) {
      if (sources[i]->valid()) {
        polled[count] = pollfd{sources[i]->get(), POLLIN, 0};
        which[count] = i;
        ++count;
      }
    }
    if (count == 0) {
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return false;
    }
    const int ready = ::poll(polled.data(), count, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) {
      return false;
    }
    for (nfds_t k = 0; k < count; ++k) {
      if (polled[k].revents == 0) {
        continue;
      }
      char buffer[4096];
      const ssize_t n = ::read(polled[k].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[which[k]]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        sources[which[k]]->reset();
      }
    }
  }
}

std::optional<Termination> waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return std::nullopt;
    }
  }
  if (WIFEXITED(status)) {
    return Termination{true, WEXITSTATUS(status), false};
  }
  return Termination{false, WTERMSIG(status), WCOREDUMP(status) != 0};
}

struct Limit {
  int resource;
  std::uint64_t bytes;
};

// In the child: tells the parent why the program could not be executed, and ends.
[[noreturn]] void failChild(int execReport) {
  const int error = errno;
  (void)!::write(execReport, &error, sizeof error);
  ::_exit(127);
}

// Runs in the forked child, so it only makes system calls: no allocation, no locks.
[[noreturn]] void execChild(const char* program, char* const* argv, char* const* envp,
                            const std::array<ChildStream, 2>& streams,
                            const std::vector<Limit>& limits, int execReport) {
  const auto fail = [execReport] { failChild(execReport); };
  const auto place = [&fail](int fd, int target) {
    if (fd != target) {
      if (::dup2(fd, target) < 0) {
        fail();
      }
      ::close(fd);
    }
  };
  const int devNull = ::open("/dev/null", O_RDONLY);
  if (devNull < 0) {
    fail();
  }
  place(devNull, 0);
  for (const ChildStream& stream : streams) {
    if (stream.sink == Sink::kClosed) {
      ::close(stream.target);
    } else if (stream.sink == Sink::kDevFull) {
      const int full = ::open("/dev/full", O_WRONLY);
      if (full < 0) {
        fail();
      }
      place(full, stream.target);
    } else if (stream.sink == Sink::kReadOnly) {
      const int readOnly = ::open("/dev/null", O_RDONLY);
      if (readOnly < 0) {
        fail();
      }
      place(readOnly, stream.target);
    } else if (::dup2(stream.fd, stream.target) < 0) {
      fail();
    }
  }
  // The child starts with these signals at their defaults, whatever the test runner
  // ignores, so that a broken pipe or a file-size limit shows what the program itself does.
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  for (const int signal : {SIGPIPE, SIGXFSZ}) {
    ::sigaction(signal, &defaultAction, nullptr);
  }
  sigset_t unblocked;
  sigemptyset(&unblocked);
  ::sigprocmask(SIG_SETMASK, &unblocked, nullptr);
  for (const Limit& limit : limits) {
    const rlimit value{limit.bytes, limit.bytes};
    if (::setrlimit(limit.resource, &value) != 0) {
      fail();
    }
  }
  ::execve(program, argv, envp);
  failChild(execReport);
}

std::string readWhole(const Fd& file) {
  std::string text;
  char buffer[4096];
  for (off_t offset = 0;;) {
    const ssize_t n = ::pread(file.get(), buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return text;
    }
    text.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
}

}  // namespace

std::string describe(const Termination& termination) {
  if (termination.exited) {
    return "exit status " + std::to_string(termination.code);
  }
  const char* name = ::strsignal(termination.code);
  return "killed by signal " + std::to_string(termination.code) + " (" +
         (name != nullptr ? name : "?") + (termination.coreDumped ? ", core dumped)" : ")");
}

RunResult runProcess(const ChildProcess& child, std::chrono::milliseconds timeout) {
  PreparedStream out, err;
  if (auto failure = prepare(child.stdoutSink, 1, out, child.pipeRoom)) {
    return {std::nullopt, *failure};
  }
  if (auto failure = prepare(child.stderrSink, 2, err, child.pipeRoom)) {
    return {std::nullopt, *failure};
  }
  // The child reports here why it could not execute the program; closing on exec says it did.
  Pipe execReport;
  if (auto failure = makePipe(execReport)) {
    return {std::nullopt, *failure};
  }
  std::vector<Limit> limits;
  if (child.fileSizeLimit) {
    limits.push_back({RLIMIT_FSIZE, *child.fileSizeLimit});
  }
  if (child.addressSpaceLimit) {
    limits.push_back({RLIMIT_AS, *child.addressSpaceLimit});
  }
  if (child.stackLimit) {
    limits.push_back({RLIMIT_STACK, *child.stackLimit});
  }
  std::vector<char*> argv = nullTerminated(child.argv);
  std::vector<char*> envp = nullTerminated(child.environment);

  const pid_t pid = ::fork();
  if (pid < 0) {
    return {std::nullopt, systemFailure("fork", errno)};
  }
  if (pid == 0) {
    execChild(child.program.c_str(), argv.data(), envp.data(), {out.child, err.child}, limits,
              execReport.write.get());
  }
  out.childEnd.reset();
  err.childEnd.reset();
  execReport.write.reset();
  int execError = 0;
  ssize_t reported = 0;
  while ((reported = ::read(execReport.read.get(), &execError, sizeof execError)) < 0 &&
         errno == EINTR) {
  }
  if (reported > 0) {
    waitFor(pid);
    return {std::nullopt, systemFailure(("execve " + child.program).c_str(), execError)};
  }

  Outcome outcome;
  // Files are read back once the child has ended; only pipes are drained while it runs.
  Fd noFile;
  Fd& outPipe = child.stdoutSink != Sink::kFile ? out.captured : noFile;
  Fd& errPipe = child.stderrSink != Sink::kFile ? err.captured : noFile;
  const auto delayed = [](Sink sink) {
    return sink == Sink::kNonBlockingPipe || sink == Sink::kNonBlockingSocketShutDown;
  };
  if (delayed(child.stdoutSink) || delayed(child.stderrSink)) {
    std::this_thread::sleep_for(child.readerDelay);
  }
  for (PreparedStream* stream : {&out, &err}) {
    if (stream->held.valid() && ::shutdown(stream->held.get(), SHUT_RD) != 0) {
      ::kill(pid, SIGKILL);
      waitFor(pid);
      return {std::nullopt, systemFailure("shutdown", errno)};
    }
  }
  if (child.readerLeaves) {
    for (auto [stream, sink] :
         {std::pair{&out, child.stdoutSink}, std::pair{&err, child.stderrSink}}) {
      if (sink == Sink::kNonBlockingPipe) {
        stream->captured.reset();
        stream->filler = 0;
      }
    }
  }
  const bool finished = drain({&outPipe, &errPipe}, {&outcome.out, &outcome.err},
                              std::chrono::steady_clock::now() + timeout);
  if (!finished) {
    ::kill(pid, SIGKILL);
    waitFor(pid);
    return {std::nullopt, "the program did not finish within " + std::to_string(timeout.count()) +
                              " ms and was killed"};
  }
  const std::optional<Termination> termination = waitFor(pid);
  if (!termination) {
    return {std::nullopt, systemFailure("waitpid", errno)};
  }
  outcome.termination = *termination;
  for (auto [stream, text] : {std::pair{&out, &outcome.out}, std::pair{&err, &outcome.err}}) {
    if (text->size() < stream->filler || text->find_first_not_of('\0') < stream->filler) {
      return {std::nullopt, "the bytes filling a non-blocking pipe did not come back"};
    }
    text->erase(0, stream->filler);
  }
  if (child.stdoutSink == Sink::kFile) {
    outcome.out = readWhole(out.captured);
  }
  if (child.stderrSink == Sink::kFile) {
    outcome.err = readWhole(err.captured);
  }
  return {std::move(outcome), {}};
}

}  // namespace e2e
