// The real program started with argument vectors too large for the case table: 150,000
// arguments, one argument as long as the kernel allows (for the Windows program, as long as
// its command line allows), and such vectors under an
// address-space limit; with an empty vector, whose outcome depends on the kernel; with
// standard output a non-blocking pipe that is full until a late reader comes, or a full
// socket whose reader shuts down reading; and under address-space and stack limits.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "cmdline/help_screens.h"
#include "expected_text.h"
#include "process.h"
#include "program_under_test.h"

namespace e2e {
namespace {

constexpr std::chrono::milliseconds kTimeout{30000};

// A Windows command line holds at most 32,767 UTF-16 units, the quotes the launcher puts
// around each argument included: the Windows program gets shorter vectors, as long as fit.
constexpr std::size_t kWindowsArguments = 5000;
constexpr std::size_t kWindowsArgumentLength = 30000;

// What the Windows program cannot be given, each the reason its test is skipped there.
constexpr const char* kNoNonBlockingPipesOnWindows =
    "cannot hold on Windows: its standard streams are never non-blocking";
constexpr const char* kNoAddressSpaceLimitOnWindows =
    "cannot hold on Windows: it has no address-space limit (RLIMIT_AS)";

// Only the outcome is compared: a failure message repeating a 128 KiB argument or
// 150,000 of them would bury the difference.
void expectRun(std::vector<std::string> argv, const Text& out, const Text& err, int status) {
  const RunResult result = runProcess(
      throughEmulator({.program = programUnderTest(), .argv = std::move(argv)}), kTimeout);
  ASSERT_TRUE(result.outcome) << result.failure;
  const Text::Resolved expectedOut = out.resolve();
  const Text::Resolved expectedErr = err.resolve();
  ASSERT_TRUE(expectedOut.text && expectedErr.text);
  EXPECT_TRUE(result.outcome->out == *expectedOut.text)
      << "stdout differs from " << out.describe() << ":\n"
      << lineDiff(*expectedOut.text, result.outcome->out).substr(0, 2000);
  EXPECT_TRUE(result.outcome->err == *expectedErr.text)
      << "stderr differs from " << err.describe() << ":\n"
      << lineDiff(*expectedErr.text, result.outcome->err).substr(0, 2000);
  EXPECT_EQ(describe(result.outcome->termination), describe(Termination{true, status}));
}

TEST(HostileEnvironment, EmptyArgumentVectorShowsTheApplicationHelp) {
  if (!emulator().empty()) {
    GTEST_SKIP() << "an emulator cannot start a program with an empty argument vector";
  }
  // Since Linux 5.18 execve turns an empty vector into one empty argument, whose base
  // name is "."; older kernels start the program with argc 0, which runs as "brickwise".
  const RunResult result = runProcess({.program = programUnderTest(), .argv = {}}, kTimeout);
  ASSERT_TRUE(result.outcome) << result.failure;
  const std::string& out = result.outcome->out;
  EXPECT_TRUE(out == golden("brickwise/app.txt").resolve().text ||
              out == golden("dot/app.txt").resolve().text)
      << escaped(out);
  EXPECT_EQ(result.outcome->err, "");
  EXPECT_EQ(describe(result.outcome->termination), describe(Termination{true, 0}));
}

TEST(HostileEnvironment, ManyArguments) {
  // The whole vector, invocation name included.
  const std::size_t count = programUnderTestIsForWindows() ? kWindowsArguments : 150000;
  const auto filled = [count](std::vector<std::string> front, const std::string& filler) {
    front.resize(count, filler);
    return front;
  };
  expectRun(filled({"brickwise", "build"}, "a"), "Build.", "", 0);
  expectRun(filled({"brickwise", "build", "tmpl"}, "-f"), "Build.", "", 0);
  expectRun(filled({"brickwise"}, "a"), "", "No help topic for 'a'\n", 3);
}

TEST(HostileEnvironment, LongArgument) {
  // Linux takes one argument of at most 128 KiB, its terminating NUL included.
  const std::size_t length =
      programUnderTestIsForWindows() ? kWindowsArgumentLength : 128 * 1024 - 1;
  expectRun({"brickwise", "build", "--config=" + std::string(length - 9, 'x')}, "Build.", "", 0);
  const std::string name(length - 2, 'x');
  expectRun({"brickwise", "--" + name},
            "Incorrect Usage. flag provided but not defined: -" + name + "\n\n" +
                golden("brickwise/app.txt"),
            "", 2);
  const std::string word(length, 'w');
  expectRun({"brickwise", word}, "", "No help topic for '" + word + "'\n", 3);
}

// Standard output a pipe that another process sharing it made non-blocking, with little
// or no room, and a reader that comes late: the program waits for it as it would on a
// blocking pipe, so every byte arrives, no screen fails, and the status is the run's own.
TEST(HostileEnvironment, NonBlockingPipeWithALateReader) {
  if (programUnderTestIsForWindows()) {
    GTEST_SKIP() << kNoNonBlockingPipesOnWindows;
  }
  struct Row {
    std::vector<std::string> argv;
    std::size_t room;
    Text out;
    int status;
  };
  const std::string name(1000, 'n');
  const Row rows[] = {
      {{"brickwise", "--help"}, 100, golden("brickwise/app.txt"), 0},
      {{"brickwise", "help", "build"}, 0, golden("brickwise/build.txt"), 0},
      // The usage error's line does not fit, the screen after it would.
      {{"brickwise", "--" + name},
       700,
       "Incorrect Usage. flag provided but not defined: -" + name + "\n\n" +
           golden("brickwise/app.txt"),
       2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.argv.back().substr(0, 20) + ", " + std::to_string(row.room) + " bytes");
    const RunResult result = runProcess(
        throughEmulator({.program = programUnderTest(),
                         .argv = row.argv,
                         .environment = {std::string(cmdline::kErrorDebugVariable) + "=1"},
                         .stdoutSink = Sink::kNonBlockingPipe,
                         .pipeRoom = row.room,
                         .readerDelay = std::chrono::milliseconds(200)}),
        kTimeout);
    ASSERT_TRUE(result.outcome) << result.failure;
    const Text::Resolved expected = row.out.resolve();
    ASSERT_TRUE(expected.text);
    EXPECT_TRUE(result.outcome->out == *expected.text)
        << "stdout differs from " << row.out.describe() << ":\n"
        << lineDiff(*expected.text, result.outcome->out).substr(0, 2000);
    EXPECT_EQ(result.outcome->err, "");
    EXPECT_EQ(describe(result.outcome->termination), describe(Termination{true, row.status}));
  }
}

// The same pipe, whose reader goes away while the program waits for room: the screen is
// refused with the cause, the broken pipe, and the status shows the refusal.
TEST(HostileEnvironment, NonBlockingPipeWhoseReaderLeaves) {
  if (programUnderTestIsForWindows()) {
    GTEST_SKIP() << kNoNonBlockingPipesOnWindows;
  }
  struct Row {
    std::vector<std::string> argv;
    int status;
  };
  const Row rows[] = {
      {{"brickwise", "--help"}, 1},
      {{"brickwise", "build", "--nosuch"}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.argv.back());
    const RunResult result = runProcess(
        throughEmulator({.program = programUnderTest(),
                         .argv = row.argv,
                         .environment = {std::string(cmdline::kErrorDebugVariable) + "=1"},
                         .stdoutSink = Sink::kNonBlockingPipe,
                         .pipeRoom = 10,
                         .readerDelay = std::chrono::milliseconds(200),
                         .readerLeaves = true}),
        kTimeout);
    ASSERT_TRUE(result.outcome) << result.failure;
    EXPECT_EQ(result.outcome->err,
              "CLI TEMPLATE ERROR: WriteError{Op: \"write\", Stream: \"stdout\", Err: EPIPE "
              "(Broken pipe)}\n");
    EXPECT_EQ(describe(result.outcome->termination), describe(Termination{true, row.status}));
  }
}

// Standard output a full non-blocking socket whose reader shuts down reading while the
// program waits for room: no wait is woken by that, but the next write fails, so the screen
// is refused with the broken pipe long before the run's time is up, the socket still open.
TEST(HostileEnvironment, FullSocketWhoseReaderShutsDownReading) {
  if (programUnderTestIsForWindows()) {
    GTEST_SKIP() << kNoNonBlockingPipesOnWindows;
  }
  const RunResult result =
      runProcess(throughEmulator({.program = programUnderTest(),
                                  .argv = {"brickwise", "--help"},
                                  .environment = {std::string(cmdline::kErrorDebugVariable) + "=1"},
                                  .stdoutSink = Sink::kNonBlockingSocketShutDown,
                                  .readerDelay = std::chrono::milliseconds(200)}),
                 runTimeout());
  ASSERT_TRUE(result.outcome) << result.failure;
  EXPECT_EQ(result.outcome->err,
            "CLI TEMPLATE ERROR: WriteError{Op: \"write\", Stream: \"stdout\", Err: EPIPE "
            "(Broken pipe)}\n");
  EXPECT_EQ(describe(result.outcome->termination), describe(Termination{true, 1}));
}

// The outcome of `argv` with at most `kib` KiB of address space.
Outcome runWithAddressSpace(const std::vector<std::string>& argv, std::uint64_t kib) {
  const RunResult result = runProcess(
      {.program = programUnderTest(), .argv = argv, .addressSpaceLimit = kib * 1024}, kTimeout);
  EXPECT_TRUE(result.outcome) << result.failure;
  return result.outcome.value_or(Outcome{});
}

bool sameOutcome(const Outcome& a, const Outcome& b) {
  return a.out == b.out && a.err == b.err && a.termination == b.termination;
}

// Killed by the kernel while it set up the process, or ended by the loader or the C library
// before the program ran.
bool failedToStart(const Outcome& outcome) {
  const Termination& end = outcome.termination;
  return end.exited ? end.code == 127 : end.code == SIGSEGV || end.code == SIGKILL;
}

// More than any command line here needs, in KiB.
constexpr std::uint64_t kMostAddressSpace = std::uint64_t{256} * 1024;

// The least limit, a multiple of `step` above `low` and at most kMostAddressSpace, that
// `holds`, assuming that every limit above a holding one holds too.
template <class Holds>
std::uint64_t leastLimit(std::uint64_t low, std::uint64_t step, Holds holds) {
  std::uint64_t high = kMostAddressSpace;
  while (high - low > step) {
    const std::uint64_t middle = (low + (high - low) / 2) / step * step;
    (holds(middle) ? high : low) = middle;
  }
  return high;
}

struct LongCommandLine {
  const char* name;
  std::vector<std::string> argv;
  // The whole output is one help screen, which has all its memory before its first byte:
  // a run out of memory writes none of it.
  bool screenOnly = false;
};

// gtest prints a failing parameter with this.
void PrintTo(const LongCommandLine& line, std::ostream* os) {
  *os << line.name;
}

// A command line run under address-space limits, and `normal_`, its run without one, which
// the most address space gives too.
class UnderAddressSpaceLimits : public testing::TestWithParam<LongCommandLine> {
 protected:
  void SetUp() override {
    if (programUnderTestHasSanitizers()) {
      GTEST_SKIP() << "a sanitized build cannot run under an address-space limit";
    }
    if (programUnderTestIsForWindows()) {
      GTEST_SKIP() << kNoAddressSpaceLimitOnWindows;
    }
    // Under an emulator the limit would be the emulator's, which needs far more.
    if (!emulator().empty()) {
      GTEST_SKIP() << "an emulator's own address space is not the program's";
    }
    const RunResult unlimited =
        runProcess({.program = programUnderTest(), .argv = GetParam().argv}, kTimeout);
    ASSERT_TRUE(unlimited.outcome) << unlimited.failure;
    normal_ = *unlimited.outcome;
    ASSERT_TRUE(sameOutcome(runWithAddressSpace(GetParam().argv, kMostAddressSpace), normal_));
  }

  Outcome normal_;
};

class ExhaustedMemory : public UnderAddressSpaceLimits {};

// Below the least address space a command line runs in, memory runs out somewhere in the
// run, wherever the limit falls; down to where the program cannot start at all, every such
// run writes the one message, ends with status 1, and has written no more than it would
// have anyway.
TEST_P(ExhaustedMemory, EndsWithTheMessageAndStatusOne) {
  const std::vector<std::string>& argv = GetParam().argv;

  // The least limits, to 64 KiB, at which the program starts at all and at which the run is
  // what it is without one; all in KiB. The first differs with the C library and the build,
  // by more than a MiB.
  constexpr std::uint64_t kStep = 64;
  const std::uint64_t starts = leastLimit(
      0, kStep, [&](std::uint64_t kib) { return !failedToStart(runWithAddressSpace(argv, kib)); });
  const std::uint64_t runs = leastLimit(starts - kStep, kStep, [&](std::uint64_t kib) {
    return sameOutcome(runWithAddressSpace(argv, kib), normal_);
  });

  // Two steps below it, clear of the few KiB that address-space randomisation moves it by.
  int exhausted = 0;
  for (std::uint64_t kib = runs - 2 * kStep; kib >= starts && kib < runs; kib -= 2 * kStep) {
    const Outcome outcome = runWithAddressSpace(argv, kib);
    SCOPED_TRACE(std::to_string(kib) + " KiB: " + describe(outcome.termination));
    if (failedToStart(outcome)) {
      // Too little to start the program; still less must not let it run.
      EXPECT_TRUE(failedToStart(runWithAddressSpace(argv, kib - 2 * kStep)));
      break;
    }
    EXPECT_EQ(outcome.err, "brickwise: out of memory\n");
    EXPECT_EQ(describe(outcome.termination), describe(Termination{true, 1}));
    if (GetParam().screenOnly) {
      EXPECT_EQ(outcome.out.size(), 0u) << escaped(outcome.out.substr(0, 200));
    } else {
      EXPECT_EQ(normal_.out.substr(0, outcome.out.size()), outcome.out);
    }
    ++exhausted;
  }
  EXPECT_GE(exhausted, 2) << "the least limit it runs in is " << runs << " KiB";
}

// `front`, 100,000 words, then `last`: the words come before the options, so they are
// reordered into a list of their own.
std::vector<std::string> manyWordsThen(std::vector<std::string> front,
                                       const std::vector<std::string>& last) {
  front.resize(100000, "a");
  front.insert(front.end(), last.begin(), last.end());
  return front;
}

// Reordering many words, also into a usage error; quoting a long value into a usage error;
// a long help topic. A command line that allocates nothing cannot run out of memory, so
// each of these must outgrow the layer's inline space.
const LongCommandLine kLongCommandLines[] = {
    {"ManyWordsThenAnOption", manyWordsThen({"brickwise", "build"}, {"-f"})},
    {"ManyWordsThenAnUnknownOption", manyWordsThen({"brickwise", "build"}, {"--nosuch"})},
    {"LongBooleanValue", {"brickwise", "build", "-f=" + std::string(130000, 'x')}},
    {"LongTopic", {"brickwise", "help", std::string(130000, 'w')}},
    // A long invocation name in the usage line; one of TABs, each a cell of its own.
    {"LongInvocationName", {"/x/" + std::string(131000, 'n'), "--help"}, true},
    {"InvocationNameOfTabs", {std::string(131000, '\t'), "help", "build"}, true},
};

std::string lineName(const testing::TestParamInfo<LongCommandLine>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(LongCommandLines, ExhaustedMemory, testing::ValuesIn(kLongCommandLines),
                         lineName);

// Lines that take a large heap block early, reordering 100,000 words, while the stack is
// still shallow, and then compose a screen. Just below the least limit they run in, the
// block can take the address space the stack would grow into later; the window is a few KiB
// wide and moves with the stack's placement, so every limit in it is tried, several times.
class AddressSpaceSweep : public UnderAddressSpaceLimits {};

TEST_P(AddressSpaceSweep, EveryLimitJustBelowTheLeastEndsWithTheRunOrTheMessage) {
  const std::vector<std::string>& argv = GetParam().argv;

  // In KiB: 4 is the page size, the step of every address-space figure.
  constexpr std::uint64_t kStep = 4;
  constexpr std::uint64_t kSpan = 128;
  constexpr std::size_t kRunsEach = 4;
  const std::uint64_t runs = leastLimit(0, kStep, [&](std::uint64_t kib) {
    return sameOutcome(runWithAddressSpace(argv, kib), normal_);
  });
  ASSERT_GT(runs, kSpan);
  // A short line runs in little more than the program needs to start at all: the sweep
  // begins two steps above that, clear of the few KiB the placement moves it by.
  const std::uint64_t starts = leastLimit(
      0, kStep, [&](std::uint64_t kib) { return !failedToStart(runWithAddressSpace(argv, kib)); });
  int exhausted = 0;
  for (std::uint64_t kib = std::max(runs - kSpan, starts + 2 * kStep); kib <= runs; kib += kStep) {
    // The runs of one limit at once, each its own process: the sweep's time is in execve.
    std::array<Outcome, kRunsEach> outcomes;
    {
      std::vector<std::thread> runners;
      for (Outcome& outcome : outcomes) {
        runners.emplace_back([&] { outcome = runWithAddressSpace(argv, kib); });
      }
      for (std::thread& runner : runners) {
        runner.join();
      }
    }
    for (const Outcome& outcome : outcomes) {
      if (sameOutcome(outcome, normal_)) {
        continue;
      }
      SCOPED_TRACE(std::to_string(kib) + " KiB, the least it runs in " + std::to_string(runs) +
                   " KiB: " + describe(outcome.termination));
      EXPECT_EQ(outcome.err, "brickwise: out of memory\n");
      EXPECT_EQ(describe(outcome.termination), describe(Termination{true, 1}));
      EXPECT_EQ(normal_.out.substr(0, outcome.out.size()), outcome.out);
      ++exhausted;
    }
  }
  EXPECT_GT(exhausted, 0) << "no limit swept ran out of memory";
}

const LongCommandLine kEarlyBlockLines[] = {
    // A small first block: 400 words outgrow the inline token list by a few KiB.
    {"SmallBlockThenAScreen",
     [] {
       std::vector<std::string> argv = {"brickwise", "build"};
       for (int word = 1; word <= 400; ++word) {
         argv.push_back(std::to_string(word));
       }
       argv.emplace_back("--help");
       return argv;
     }()},
    {"Help", manyWordsThen({"brickwise", "build"}, {"--help"})},
    {"UnknownOption", manyWordsThen({"brickwise", "build"}, {"--nosuch"})},
    {"TwoFormsOfAFlag", manyWordsThen({"brickwise", "build"}, {"-f", "--force"})},
    {"MalformedBoolean", manyWordsThen({"brickwise", "build"}, {"-f=maybe"})},
};

INSTANTIATE_TEST_SUITE_P(EarlyBlockLines, AddressSpaceSweep, testing::ValuesIn(kEarlyBlockLines),
                         lineName);

// The bytes execve puts on the new stack for `argv`, with an empty environment: the strings
// and a pointer to each, and the null pointers that end both lists.
std::uint64_t argumentBytes(const std::vector<std::string>& argv) {
  std::uint64_t bytes = 2 * sizeof(void*);
  for (const std::string& argument : argv) {
    bytes += argument.size() + 1 + sizeof(void*);
  }
  return bytes;
}

// In KiB, rounded up to 4 KiB, the page size of every stack figure here.
std::uint64_t kibUp(std::uint64_t bytes) {
  return (bytes + 4095) / 4096 * 4;
}

// A command line run under stack limits (RLIMIT_STACK), 4 KiB apart, from the least that
// execve takes (a quarter of the limit for the arguments) over the next 64 KiB. A program
// that only writes "Build." starts under every limit of the arguments' bytes and kStartBytes
// more; from there on each run ends with its normal result or the message of exhausted
// memory, and from kNormalKiB more than the arguments on with its normal result. The stack's
// top moves by up to 8 KiB from run to run, so each limit is tried several times.
class StackLimitSweep : public UnderAddressSpaceLimits {};

// Measured with such a C program, linked as the release program (glibc) and as the archive's
// (musl), 1,000 runs a limit: glibc's starts every time at 16 KiB with a short command line
// and at 20 KiB with a 3,000-byte argument, not at 12 and 16; musl's at 12 and 16.
constexpr std::uint64_t kStartBytes = std::uint64_t{14} * 1024;
// A run's own stack and the worst placement of the stack's top fit here.
constexpr std::uint64_t kNormalKiB = 24;

Outcome runWithStack(const std::vector<std::string>& argv, std::uint64_t kib) {
  const RunResult result =
      runProcess({.program = programUnderTest(), .argv = argv, .stackLimit = kib * 1024}, kTimeout);
  EXPECT_TRUE(result.outcome) << result.failure;
  return result.outcome.value_or(Outcome{});
}

TEST_P(StackLimitSweep, EveryLimitAtWhichAProgramStartsEndsWithTheRunOrTheMessage) {
  const std::vector<std::string>& argv = GetParam().argv;
  constexpr std::uint64_t kStep = 4;
  constexpr std::uint64_t kSpan = 64;
  constexpr std::size_t kRunsEach = 8;
  const std::uint64_t arguments = argumentBytes(argv);
  const std::uint64_t least = std::max(kStep, kibUp(4 * arguments));
  const std::uint64_t starts = kibUp(arguments + kStartBytes);
  const std::uint64_t normal = kibUp(arguments) + kNormalKiB;
  int exhausted = 0;
  for (std::uint64_t kib = least; kib <= least + kSpan; kib += kStep) {
    std::array<Outcome, kRunsEach> outcomes;
    {
      std::vector<std::thread> runners;
      for (Outcome& outcome : outcomes) {
        runners.emplace_back([&] { outcome = runWithStack(argv, kib); });
      }
      for (std::thread& runner : runners) {
        runner.join();
      }
    }
    for (const Outcome& outcome : outcomes) {
      if (sameOutcome(outcome, normal_) || (kib < starts && !outcome.termination.exited)) {
        continue;
      }
      SCOPED_TRACE(std::to_string(kib) + " KiB of stack: " + describe(outcome.termination));
      EXPECT_LT(kib, normal) << "not the normal result";
      EXPECT_EQ(outcome.err, "brickwise: out of memory\n");
      EXPECT_EQ(describe(outcome.termination), describe(Termination{true, 1}));
      EXPECT_EQ(normal_.out.substr(0, outcome.out.size()), outcome.out);
      ++exhausted;
    }
  }
  // Only lines with short arguments reach limits too small for a run.
  if (least < starts) {
    EXPECT_GT(exhausted, 0) << "no limit swept ran out of stack";
  }
}

const LongCommandLine kStackLines[] = {
    // No block: the deepest screen.
    {"HelpOfACommand", {"brickwise", "help", "build"}},
    // A small first block, as early in the run as it can be, and after the reordering.
    {"QuotedTopic", {"brickwise", "help", std::string(3000, 'w')}},
    kEarlyBlockLines[0],
    // A large first block.
    {"LongTopic", {"brickwise", "help", std::string(130000, 'w')}},
    kEarlyBlockLines[1],
};

INSTANTIATE_TEST_SUITE_P(StackLines, StackLimitSweep, testing::ValuesIn(kStackLines), lineName);

}  // namespace
}  // namespace e2e
