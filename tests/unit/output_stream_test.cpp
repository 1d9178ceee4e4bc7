#include "cmdline/output_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_table.h"
#include "cmdline/help_screens.h"
#include "cmdline/messages.h"
#include "cmdline/run.h"
#include "cmdline/text_buffer.h"
#include "environment.h"
#include "memory_output_stream.h"

namespace cmdline {
namespace {

using platform::Wait;

// A scripted write and wait: each call takes the next answer of its script; past the
// script a write takes everything and a wait finds the descriptor writable.
struct WriteAnswer {
  std::ptrdiff_t result;  // bytes taken, or -1 with `error`
  int error = 0;
};
std::vector<WriteAnswer> writeScript;
std::vector<Wait> waitScript;
std::size_t writeCalls = 0;
std::size_t waitCalls = 0;
std::string taken;

std::ptrdiff_t scriptedWrite(int, const void* data, std::size_t size) {
  const WriteAnswer answer = writeCalls < writeScript.size()
                                 ? writeScript[writeCalls]
                                 : WriteAnswer{static_cast<std::ptrdiff_t>(size)};
  ++writeCalls;
  if (answer.result < 0) {
    errno = answer.error;
    return -1;
  }
  const std::size_t count = std::min(static_cast<std::size_t>(answer.result), size);
  taken.append(static_cast<const char*>(data), count);
  return static_cast<std::ptrdiff_t>(count);
}

Wait scriptedWait(int) {
  const Wait answer = waitCalls < waitScript.size() ? waitScript[waitCalls] : Wait::kWritable;
  ++waitCalls;
  return answer;
}

class ScriptedFd : public testing::Test {
 protected:
  void SetUp() override {
    writeScript.clear();
    waitScript.clear();
    writeCalls = 0;
    waitCalls = 0;
    taken.clear();
  }
  FdOutputStream stream{7, "stdout", scriptedWrite, scriptedWait};
};

TEST_F(ScriptedFd, PartialWritesAndInterruptionsAreCarriedOn) {
  writeScript = {{2}, {-1, EINTR}, {1}, {-1, EINTR}};
  EXPECT_FALSE(stream.write("abcdef").has_value());
  EXPECT_EQ(taken, "abcdef");
  EXPECT_EQ(writeCalls, 5u);
  EXPECT_EQ(waitCalls, 0u);
  EXPECT_FALSE(stream.anyWriteRefused());
}

TEST_F(ScriptedFd, AWriteThatTakesNothingIsRefusedAtOnce) {
  writeScript = {{3}, {0}};
  const std::optional<WriteError> error = stream.write("abcdef");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(writeCalls, 2u);  // no second try that could spin
  EXPECT_EQ(taken, "abc");
  TextBuffer description;
  appendWriteError(description, *error);
  EXPECT_EQ(description.view(),
            "WriteError{Op: \"write returned 0\", Stream: \"stdout\", Err: ENOSPC (No space left "
            "on device)}");
  EXPECT_TRUE(stream.anyWriteRefused());
}

TEST_F(ScriptedFd, ANonBlockingDescriptorWithoutRoomIsWaitedFor) {
  // Some bytes, then no room twice; the waits are interrupted once and answered writable.
  writeScript = {{2}, {-1, EAGAIN}, {1}, {-1, EWOULDBLOCK}};
  waitScript = {Wait::kInterrupted, Wait::kWritable, Wait::kWritable};
  EXPECT_FALSE(stream.write("abcdef").has_value());
  EXPECT_EQ(taken, "abcdef");
  EXPECT_EQ(writeCalls, 5u);
  EXPECT_EQ(waitCalls, 3u);
  EXPECT_FALSE(stream.anyWriteRefused());
}

// A wait that ends with the descriptor taking no more bytes is followed by one more write,
// whose error is the cause; when that write still finds no room, the hang-up is. A wait that
// fails refuses the write with the write's own error. Nothing is waited for twice.
TEST_F(ScriptedFd, AWaitThatEndsWithoutRoomRefusesWithItsCause) {
  struct Row {
    Wait wait;
    WriteAnswer afterWait;  // unused when the wait fails
    std::string_view operation;
    int error;
  };
  const Row rows[] = {
      {Wait::kCannotTake, {-1, EPIPE}, "write", EPIPE},
      {Wait::kCannotTake, {-1, EBADF}, "write", EBADF},
      {Wait::kCannotTake, {-1, EAGAIN}, "poll", EPIPE},
      {Wait::kFailed, {}, "write", EAGAIN},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "wait " << static_cast<int>(row.wait) << ", then " << row.afterWait.error);
    SetUp();
    FdOutputStream fresh{7, "stdout", scriptedWrite, scriptedWait};
    writeScript = {{1}, {-1, EAGAIN}, row.afterWait};
    waitScript = {Wait::kInterrupted, row.wait};
    const std::optional<WriteError> error = fresh.write("abc");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->operation, row.operation);
    EXPECT_EQ(error->systemError, row.error);
    EXPECT_EQ(error->stream, "stdout");
    EXPECT_EQ(taken, "a");
    EXPECT_EQ(writeCalls, row.wait == Wait::kCannotTake ? 3u : 2u);
    EXPECT_EQ(waitCalls, 2u);  // the interrupted one, and the one that ended
  }
}

// A wait that ends with no room yet is followed by another write, however often: the write,
// not the wait, tells a descriptor that will take no more bytes, as a socket whose reader
// shut down reading, which no wait reports.
TEST_F(ScriptedFd, AWaitThatEndsStillFullIsFollowedByAWrite) {
  writeScript = {{1}, {-1, EAGAIN}, {-1, EAGAIN}, {-1, EAGAIN}, {-1, EPIPE}};
  waitScript = {Wait::kStillFull, Wait::kStillFull, Wait::kStillFull};
  const std::optional<WriteError> error = stream.write("abc");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->operation, "write");
  EXPECT_EQ(error->systemError, EPIPE);
  EXPECT_EQ(writeCalls, 5u);
  EXPECT_EQ(waitCalls, 3u);

  SetUp();
  FdOutputStream slow{7, "stdout", scriptedWrite, scriptedWait};
  writeScript = {{-1, EAGAIN}, {-1, EAGAIN}, {1}};
  waitScript = {Wait::kStillFull, Wait::kWritable};
  EXPECT_FALSE(slow.write("abc").has_value());
  EXPECT_EQ(taken, "abc");
}

// A descriptor that hangs up but still takes bytes is written to the end.
TEST_F(ScriptedFd, AHangUpFollowedByRoomIsCarriedOn) {
  writeScript = {{-1, EAGAIN}, {1}, {-1, EAGAIN}};
  waitScript = {Wait::kCannotTake, Wait::kWritable};
  EXPECT_FALSE(stream.write("abc").has_value());
  EXPECT_EQ(taken, "abc");
  EXPECT_EQ(writeCalls, 4u);
  EXPECT_EQ(waitCalls, 2u);
}

TEST_F(ScriptedFd, ARefusedStreamStaysSilent) {
  writeScript = {{-1, EFBIG}};
  const std::optional<WriteError> error = stream.write("x");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->systemError, EFBIG);
  // The script would take these; the stream does not try, and reports the first refusal.
  for (const std::string_view later : {"y", ""}) {
    const std::optional<WriteError> again = stream.write(later);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->systemError, EFBIG);
  }
  EXPECT_EQ(writeCalls, 1u);
  EXPECT_EQ(taken, "");
  EXPECT_TRUE(stream.anyWriteRefused());
}

TEST_F(ScriptedFd, AnEmptyTextIsNoWriteAtAll) {
  EXPECT_FALSE(stream.write("").has_value());
  EXPECT_EQ(writeCalls, 0u);
  EXPECT_FALSE(stream.anyWriteRefused());
}

// A usage error with a long option name writes its line, then the application help screen.
// A stream that refuses one write and would take the next must not let the screen out
// without the line before it: what reaches the stream is a prefix of the whole output,
// and the usage error keeps its status.
TEST_F(ScriptedFd, AUsageErrorAfterARefusedWriteLeavesAPrefix) {
  const std::string option = "--" + std::string(1000, 'n');
  const char* const arguments[] = {"brickwise", option.c_str()};
  const auto runWith = [&](OutputStream& output, OutputStream& errors) {
    return exitStatusFor(runApplication(brickwise::application(), arguments, output, errors),
                         output.anyWriteRefused() || errors.anyWriteRefused());
  };
  setVariable(kErrorDebugVariable, "1");
  MemoryOutputStream whole;
  MemoryOutputStream wholeErrors;
  ASSERT_EQ(runWith(whole, wholeErrors), kExitUsageError);
  ASSERT_EQ(wholeErrors.text(), "");
  const std::size_t lineEnd = whole.text().find('\n') + 1;
  ASSERT_GT(whole.text().size(), lineEnd + 1);

  // Refused at the first write, at the second, and half-way into the first.
  const std::vector<std::vector<WriteAnswer>> kScripts = {
      {{-1, EIO}},
      {{static_cast<std::ptrdiff_t>(lineEnd + 1)}, {-1, EIO}},
      {{500}, {-1, EIO}},
  };
  for (const std::vector<WriteAnswer>& script : kScripts) {
    SCOPED_TRACE(testing::Message() << "refused after " << script.size() - 1 << " writes");
    SetUp();
    writeScript = script;
    FdOutputStream output{7, "stdout", scriptedWrite, scriptedWait};
    MemoryOutputStream errors;
    EXPECT_EQ(runWith(output, errors), kExitUsageError);
    EXPECT_EQ(taken, whole.text().substr(0, taken.size()));
    EXPECT_EQ(taken.size(), static_cast<std::size_t>(script.size() > 1 ? script[0].result : 0));
    // The screen that could not be written is reported, as any failed screen is.
    EXPECT_EQ(errors.text(),
              "CLI TEMPLATE ERROR: WriteError{Op: \"write\", Stream: \"stdout\", Err: EIO "
              "(Input/output error)}\n");
  }
  unsetVariable(kErrorDebugVariable);
}

TEST(MemoryOutputStream, RefusesPastItsLimitAndStaysSilent) {
  MemoryOutputStream stream(3);
  EXPECT_FALSE(stream.write("abc").has_value());
  EXPECT_FALSE(stream.anyWriteRefused());
  EXPECT_TRUE(stream.write("d").has_value());
  EXPECT_TRUE(stream.write("").has_value());
  EXPECT_TRUE(stream.anyWriteRefused());
  EXPECT_EQ(stream.text(), "abc");
}

}  // namespace
}  // namespace cmdline
