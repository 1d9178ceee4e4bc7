// The real program started in environments no shell would give it: an empty argument
// vector, huge argument vectors, invalid UTF-8, closed and broken output streams.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace {

constexpr std::string_view kDebugVariable = "CLI_TEMPLATE_ERROR_DEBUG";

enum class Stream { kCaptured, kClosed, kBrokenPipe };

struct Launch {
  std::vector<std::string> argv{};          // empty: started with argc 0
  std::optional<std::string> debugValue{};  // unset when empty
  Stream output = Stream::kCaptured;
  Stream errors = Stream::kCaptured;
};

struct Outcome {
  std::string output;
  std::string errors;
  int status = -1;  // the exit status, or -1 when a signal ended the process
  int signal = 0;
};

std::vector<std::string> environmentFor(const Launch& launch) {
  const std::string prefix = std::string(kDebugVariable) + "=";
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::string_view(*entry).substr(0, prefix.size()) != prefix) {
      environment.emplace_back(*entry);
    }
  }
  if (launch.debugValue) {
    environment.push_back(prefix + *launch.debugValue);
  }
  return environment;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// The pipe ends a stream of the child uses: [0] read by the test, [1] the child's. A
// broken pipe has lost its reader before the child starts; a closed stream has neither.
struct StreamEnds {
  int read = -1;
  int write = -1;
};

StreamEnds openStream(Stream stream) {
  StreamEnds ends;
  if (stream == Stream::kClosed) {
    return ends;
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << errno;
    return ends;
  }
  ends = {fds[0], fds[1]};
  if (stream == Stream::kBrokenPipe) {
    close(ends.read);
    ends.read = -1;
  }
  return ends;
}

// Child side, between fork and execve: only async-signal-safe calls.
[[noreturn]] void becomeProgram(const StreamEnds& output, const StreamEnds& errors, char** argv,
                                char** environment) {
  // An ignored SIGPIPE would survive execve and hide a program that dies of it.
  signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const int targets[2] = {STDOUT_FILENO, STDERR_FILENO};
  const StreamEnds* sources[2] = {&output, &errors};
  for (int i = 0; i < 2; ++i) {
    if (sources[i]->write >= 0) {
      dup2(sources[i]->write, targets[i]);  // dup2 clears close-on-exec
    } else {
      close(targets[i]);
    }
  }
  execve(BRICKWISE_PROGRAM, argv, environment);
  _exit(127);
}

// Reads both pipes together, so that a child filling one cannot block on it.
void drain(int outputFd, std::string& output, int errorsFd, std::string& errors) {
  pollfd fds[2] = {{outputFd, POLLIN, 0}, {errorsFd, POLLIN, 0}};
  std::string* sinks[2] = {&output, &errors};
  int open = (outputFd >= 0) + (errorsFd >= 0);
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      ADD_FAILURE() << "poll: " << errno;
      return;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) {
        continue;
      }
      char buffer[65536];
      const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

Outcome run(const Launch& launch) {
  std::vector<std::string> argvTexts = launch.argv;
  std::vector<char*> argv = pointersTo(argvTexts);
  std::vector<std::string> environmentTexts = environmentFor(launch);
  std::vector<char*> environment = pointersTo(environmentTexts);
  const StreamEnds output = openStream(launch.output);
  const StreamEnds errors = openStream(launch.errors);

  Outcome outcome;
  const pid_t child = fork();
  if (child == 0) {
    becomeProgram(output, errors, argv.data(), environment.data());
  }
  for (const StreamEnds* ends : {&output, &errors}) {
    if (ends->write >= 0) {
      close(ends->write);
    }
  }
  if (child < 0) {
    ADD_FAILURE() << "fork: " << errno;
    return outcome;
  }
  drain(output.read, outcome.output, errors.read, outcome.errors);
  int waitStatus = 0;
  while (waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(waitStatus)) {
    outcome.status = WEXITSTATUS(waitStatus);
  } else if (WIFSIGNALED(waitStatus)) {
    outcome.signal = WTERMSIG(waitStatus);
  }
  return outcome;
}

std::string appHelp(std::string_view helpName) {
  return "NAME:\n"
         "   brickwise - generate a new project from a project template\n"
         "\n"
         "USAGE:\n"
         "   " +
         std::string(helpName) +
         " [global options] command [command options] [arguments...]\n"
         "\n"
         "VERSION:\n"
         "   0.2\n"
         "\n"
         "AUTHOR:\n"
         "   Mara Quellbrunn <mara.quellbrunn@brickwise.dev>\n"
         "\n"
         "COMMANDS:\n"
         "     build, b  build a new project from a brickwise template\n"
         "     list, l   list all brickwise templates in your cache, with optional filter\n"
         "     fetch, f  fetch and store, but do not run, a template\n"
         "     help, h   Shows a list of commands or help for one command\n"
         "\n"
         "GLOBAL OPTIONS:\n"
         "   --verbose, -V  print debugging information\n"
         "   --help, -h     show help\n"
         "   --version, -v  print the version\n"
         "\n"
         "COPYRIGHT:\n"
         "   (c) 2026 The brickwise authors\n";
}

std::string buildHelp(std::string_view helpName) {
  return "NAME:\n"
         "   " +
         std::string(helpName) +
         " build - build a new project from a brickwise template\n"
         "\n"
         "USAGE:\n"
         "   brickwise build [options] [template name or url] [key=value ...]\n"
         "\n"
         "OPTIONS:\n"
         "   --config value, -c value    specify alternative brickwise config file (default: "
         "\"brickwise.[toml|json|yaml]\")\n"
         "   --path value, -o value      specify path to directory into which project will be "
         "written (default: \".\")\n"
         "   --force, -f                 overwrite if output directory exists\n"
         "   --update, -u                update the template local template if it is already "
         "present\n"
         "   --checkout value, -b value  branch, tag or commit to checkout\n"
         "   --noprompt, -x              do not prompt for input, use the brickwise config file "
         "only\n"
         "   --replay, -r                use replay file, if any\n"
         "   \n";
}

struct Expected {
  std::string output;
  std::string errors;
  int status;
};

void expectOutcome(const Launch& launch, const Expected& expected) {
  const Outcome outcome = run(launch);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.status, expected.status);
  EXPECT_EQ(outcome.output, expected.output);
  EXPECT_EQ(outcome.errors, expected.errors);
}

std::vector<std::string> commandLine(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "brickwise");
  return arguments;
}

TEST(HostileEnvironment, EmptyArgumentVectorShowsTheApplicationHelp) {
  // Since Linux 5.18 execve turns an empty vector into one empty argument, whose base
  // name is "."; older kernels start the program with argc 0, which runs as "brickwise".
  const Outcome outcome = run({.argv = {}});
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.errors, "");
  EXPECT_TRUE(outcome.output == appHelp("brickwise") || outcome.output == appHelp("."))
      << outcome.output;
}

TEST(HostileEnvironment, ManyArguments) {
  constexpr std::size_t kCount = 150000;  // the whole vector, invocation name included
  const auto filled = [](std::vector<std::string> front, const std::string& filler) {
    front.resize(kCount, filler);
    return front;
  };
  expectOutcome({.argv = filled({"brickwise", "build"}, "a")}, {"Build.", "", 0});
  expectOutcome({.argv = filled({"brickwise", "build", "tmpl"}, "-f")}, {"Build.", "", 0});
  expectOutcome({.argv = filled({"brickwise"}, "a")}, {"", "No help topic for 'a'\n", 3});
}

TEST(HostileEnvironment, LongArgument) {
  // The kernel takes one argument of at most 128 KiB, its terminating NUL included.
  constexpr std::size_t kLength = 128 * 1024 - 1;
  const std::string option = "--" + std::string(kLength - 2, 'x');
  expectOutcome({.argv = commandLine({"build", "--config=" + std::string(kLength - 9, 'x')})},
                {"Build.", "", 0});
  expectOutcome({.argv = commandLine({option})},
                {"Incorrect Usage. flag provided but not defined: -" + option.substr(2) + "\n\n" +
                     appHelp("brickwise"),
                 "", 2});
  const std::string word(kLength, 'w');
  expectOutcome({.argv = commandLine({word})}, {"", "No help topic for '" + word + "'\n", 3});
}

struct Utf8Case {
  const char* place;
  std::vector<std::string> argv;
  Expected expected;
};

TEST(HostileEnvironment, InvalidUtf8StandsUnchangedWhereverAnArgumentStands) {
  // A lone byte above 0x7f, a lead byte without its continuation, an overlong form and an
  // encoded surrogate.
  const std::string lone = "\xff";
  const std::string cut = "\xc3\x28";
  const std::string overlong = "\xc0\xaf";
  const std::string surrogate = "\xed\xa0\x80";
  const std::string brickwise = "brickwise";
  const std::vector<Utf8Case> cases = {
      {"invocation name", {lone + "\xfe", "--help"}, {appHelp(lone + "\xfe"), "", 0}},
      {"invocation name after a path",
       {"/opt/" + lone + "/mk" + overlong + "proj"},
       {appHelp("mk" + overlong + "proj"), "", 0}},
      {"invocation name in a command screen",
       {"mk" + lone + "proj", "build", "-h"},
       {buildHelp("mk" + lone + "proj"), "", 0}},
      {"global option name",
       commandLine({"--" + lone}),
       {"Incorrect Usage. flag provided but not defined: -" + lone + "\n\n" + appHelp(brickwise),
        "", 2}},
      {"global boolean value",
       commandLine({"--verbose=" + lone}),
       {"Incorrect Usage. invalid boolean value \"\\xff\" for -verbose: parsing \"\\xff\": "
        "invalid syntax\n\n" +
            appHelp(brickwise),
        "", 2}},
      {"command word", commandLine({lone}), {"", "No help topic for '" + lone + "'\n", 3}},
      {"help topic", commandLine({"help", cut}), {"", "No help topic for '" + cut + "'\n", 3}},
      {"command option name",
       commandLine({"build", "--" + surrogate}),
       {"Incorrect Usage: flag provided but not defined: -" + surrogate + "\n\n" +
            buildHelp(brickwise),
        "", 2}},
      {"command boolean value",
       commandLine({"build", "-f=" + overlong}),
       {"Incorrect Usage: invalid boolean value \"\\xc0\\xaf\" for -f: parsing \"\\xc0\\xaf\": "
        "invalid syntax\n\n" +
            buildHelp(brickwise),
        "", 2}},
      {"attached option value", commandLine({"build", "--config=" + lone}), {"Build.", "", 0}},
      {"separate option value", commandLine({"build", "-c", surrogate}), {"Build.", "", 0}},
      {"positional argument", commandLine({"build", cut, "-f"}), {"Build.", "", 0}},
      {"after the terminator", commandLine({"list", "--", lone}), {"List.", "", 0}},
      {"help argument after the topic",
       commandLine({"help", "build", lone}),
       {buildHelp(brickwise), "", 0}},
  };
  for (const Utf8Case& utf8Case : cases) {
    SCOPED_TRACE(utf8Case.place);
    expectOutcome({.argv = utf8Case.argv}, utf8Case.expected);
  }
}

struct StatusCase {
  std::vector<std::string> argv;
  std::optional<std::string> debugValue;
  int status;
};

TEST(HostileEnvironment, ClosedStandardStreamsChangeNoStatus) {
  const std::vector<StatusCase> cases = {
      {{"--help"}, std::nullopt, 0},
      {{"--help"}, "1", 0},
      {{"--version"}, std::nullopt, 0},
      {{"build"}, std::nullopt, 0},
      {{"-x"}, "1", 2},
      {{"build", "--nosuch"}, "1", 2},
      {{"help", "nosuch"}, "1", 3},
      {{"nosuch"}, std::nullopt, 3},
  };
  for (const StatusCase& statusCase : cases) {
    SCOPED_TRACE(statusCase.argv.front());
    const Outcome outcome = run({.argv = commandLine(statusCase.argv),
                                 .debugValue = statusCase.debugValue,
                                 .output = Stream::kClosed,
                                 .errors = Stream::kClosed});
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.status, statusCase.status);
  }
}

TEST(HostileEnvironment, OutputToAPipeWithoutReaderEndsAsASuccessfulRun) {
  const auto toBrokenPipe = [](std::vector<std::string> arguments) {
    return Launch{.argv = commandLine(std::move(arguments)), .output = Stream::kBrokenPipe};
  };
  expectOutcome(toBrokenPipe({"--help"}), {"", "", 0});
  expectOutcome(toBrokenPipe({"--version"}), {"", "", 0});
  expectOutcome(toBrokenPipe({"build"}), {"", "", 0});
  expectOutcome(toBrokenPipe({"build", "--nosuch"}), {"", "", 2});
  expectOutcome(toBrokenPipe({"help", "nosuch"}), {"", "No help topic for 'nosuch'\n", 3});
}

bool isOneRenderFailureLine(std::string_view errors) {
  const std::string_view prefix = "CLI TEMPLATE ERROR: ";
  return errors.substr(0, prefix.size()) == prefix && errors.size() > prefix.size() + 1 &&
         errors.find('\n') == errors.size() - 1;
}

TEST(HostileEnvironment, ErrorDebugVariableReportsOnlyFailedScreens) {
  struct DebugCase {
    std::optional<std::string> debugValue;
    Stream output;
    bool reported;
  };
  const std::vector<DebugCase> cases = {
      {std::nullopt, Stream::kBrokenPipe, false},
      {"", Stream::kBrokenPipe, false},
      {" ", Stream::kBrokenPipe, true},
      {" ", Stream::kClosed, true},
      {"0", Stream::kClosed, true},
      {std::nullopt, Stream::kClosed, false},
      {" ", Stream::kCaptured, false},
  };
  for (const DebugCase& debugCase : cases) {
    SCOPED_TRACE(debugCase.debugValue ? "\"" + *debugCase.debugValue + "\"" : "unset");
    SCOPED_TRACE(static_cast<int>(debugCase.output));
    // A help request, and a usage error whose report precedes its help screen.
    for (const auto& [arguments, status] : {std::pair{commandLine({"--help"}), 0},
                                            std::pair{commandLine({"build", "--nosuch"}), 2}}) {
      const Outcome outcome =
          run({.argv = arguments, .debugValue = debugCase.debugValue, .output = debugCase.output});
      EXPECT_EQ(outcome.signal, 0);
      EXPECT_EQ(outcome.status, status);
      if (debugCase.reported) {
        EXPECT_TRUE(isOneRenderFailureLine(outcome.errors)) << outcome.errors;
      } else {
        EXPECT_EQ(outcome.errors, "");
      }
    }
  }
  expectOutcome({.argv = commandLine({"--help"}), .debugValue = " "},
                {appHelp("brickwise"), "", 0});
}

}  // namespace
