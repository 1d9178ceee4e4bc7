#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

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

// Both ends are close-on-exec and above 2: the test itself may run without standard
// streams, and an end that landed on 0, 1 or 2 would be clobbered by the child's dup2s.
std::optional<std::string> makePipe(Pipe& pipe) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    return systemFailure("pipe2", errno);
  }
  Fd ends[2] = {Fd(fds[0]), Fd(fds[1])};
  for (Fd& end : ends) {
    if (end.get() <= 2) {
      const int moved = ::fcntl(end.get(), F_DUPFD_CLOEXEC, 3);
      if (moved < 0) {
        return systemFailure("fcntl", errno);
      }
      end.reset(moved);
    }
  }
  pipe.read = std::move(ends[0]);
  pipe.write = std::move(ends[1]);
  return std::nullopt;
}

// A posix_spawn object with its init and destroy calls tied to scope.
template <typename T, int (*init)(T*), int (*destroy)(T*)>
class SpawnObject {
 public:
  SpawnObject() { init(&object_); }
  SpawnObject(const SpawnObject&) = delete;
  SpawnObject& operator=(const SpawnObject&) = delete;
  ~SpawnObject() { destroy(&object_); }
  T* get() { return &object_; }

 private:
  T object_;
};

using FileActions = SpawnObject<posix_spawn_file_actions_t, posix_spawn_file_actions_init,
                                posix_spawn_file_actions_destroy>;
using SpawnAttributes =
    SpawnObject<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

// Connects the child's descriptor `target` as `sink` asks. `captured` receives the read end
// of a capturing pipe; `childEnd` keeps the parent's copy of the child's end until spawned.
std::optional<std::string> connect(Sink sink, int target, posix_spawn_file_actions_t* actions,
                                   Fd& captured, Fd& childEnd) {
  switch (sink) {
    case Sink::kClosed:
      posix_spawn_file_actions_addclose(actions, target);
      return std::nullopt;
    case Sink::kDevFull:
      posix_spawn_file_actions_addopen(actions, target, "/dev/full", O_WRONLY, 0);
      return std::nullopt;
    case Sink::kPipe:
    case Sink::kBrokenPipe: {
      Pipe pipe;
      if (auto failure = makePipe(pipe)) {
        return failure;
      }
      posix_spawn_file_actions_adddup2(actions, pipe.write.get(), target);
      childEnd = std::move(pipe.write);
      if (sink == Sink::kPipe) {
        captured = std::move(pipe.read);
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
    return Termination{true, WEXITSTATUS(status)};
  }
  return Termination{false, WTERMSIG(status)};
}

}  // namespace

std::string describe(const Termination& termination) {
  if (termination.exited) {
    return "exit status " + std::to_string(termination.code);
  }
  const char* name = ::strsignal(termination.code);
  return "killed by signal " + std::to_string(termination.code) + " (" +
         (name != nullptr ? name : "?") + ")";
}

RunResult runProcess(const Invocation& invocation, std::chrono::milliseconds timeout) {
  FileActions actions;
  posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  Fd outRead, outChildEnd, errRead, errChildEnd;
  if (auto failure = connect(invocation.stdoutSink, 1, actions.get(), outRead, outChildEnd)) {
    return {std::nullopt, *failure};
  }
  if (auto failure = connect(invocation.stderrSink, 2, actions.get(), errRead, errChildEnd)) {
    return {std::nullopt, *failure};
  }

  // The child starts with SIGPIPE at its default, whatever the test runner ignores, so that
  // a broken pipe shows what the program itself does about it.
  SpawnAttributes attributes;
  sigset_t defaulted;
  sigemptyset(&defaulted);
  sigaddset(&defaulted, SIGPIPE);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  posix_spawnattr_setsigdefault(attributes.get(), &defaulted);
  posix_spawnattr_setsigmask(attributes.get(), &unblocked);
  posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv = nullTerminated(invocation.argv);
  std::vector<char*> envp = nullTerminated(invocation.environment);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, invocation.program.c_str(), actions.get(),
                                    attributes.get(), argv.data(), envp.data());
  outChildEnd.reset();
  errChildEnd.reset();
  if (spawned != 0) {
    return {std::nullopt, systemFailure(("posix_spawn " + invocation.program).c_str(), spawned)};
  }

  Outcome outcome;
  const bool finished = drain({&outRead, &errRead}, {&outcome.out, &outcome.err},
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
  return {std::move(outcome), {}};
}

}  // namespace e2e
