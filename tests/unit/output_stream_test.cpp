#include "cmdline/output_stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "cmdline/text_buffer.h"
#include "memory_output_stream.h"

namespace cmdline {
namespace {

// A scripted write(2): each call takes the next answer (bytes taken, or -1 with an errno);
// past the script every call takes everything.
struct Answer {
  ssize_t result;
  int error = 0;
};
std::vector<Answer> script;
std::size_t calls = 0;
std::string taken;

ssize_t scriptedWrite(int, const void* data, std::size_t size) {
  const Answer answer = calls < script.size() ? script[calls] : Answer{static_cast<ssize_t>(size)};
  ++calls;
  if (answer.result < 0) {
    errno = answer.error;
    return -1;
  }
  taken.append(static_cast<const char*>(data), static_cast<std::size_t>(answer.result));
  return answer.result;
}

class ScriptedFd : public testing::Test {
 protected:
  void SetUp() override {
    script.clear();
    calls = 0;
    taken.clear();
  }
  FdOutputStream stream{7, "stdout", scriptedWrite};
};

TEST_F(ScriptedFd, PartialWritesAndInterruptionsAreCarriedOn) {
  script = {{2}, {-1, EINTR}, {1}, {-1, EINTR}};
  EXPECT_FALSE(stream.write("abcdef").has_value());
  EXPECT_EQ(taken, "abcdef");
  EXPECT_EQ(calls, 5u);
  EXPECT_FALSE(stream.anyWriteRefused());
}

TEST_F(ScriptedFd, AWriteThatTakesNothingIsRefusedAtOnce) {
  script = {{3}, {0}};
  const std::optional<WriteError> error = stream.write("abcdef");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(calls, 2u);  // no second try that could spin
  EXPECT_EQ(taken, "abc");
  TextBuffer description;
  appendWriteError(description, *error);
  EXPECT_EQ(description.view(),
            "WriteError{Op: \"write returned 0\", Stream: \"stdout\", Err: ENOSPC (No space left "
            "on device)}");
  EXPECT_TRUE(stream.anyWriteRefused());
}

TEST_F(ScriptedFd, ARefusalIsRememberedAfterLaterWritesSucceed) {
  script = {{-1, EFBIG}};
  const std::optional<WriteError> error = stream.write("x");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->systemError, EFBIG);
  EXPECT_FALSE(stream.write("y").has_value());
  EXPECT_TRUE(stream.anyWriteRefused());
  EXPECT_FALSE(stream.write("").has_value());
  EXPECT_EQ(calls, 2u);  // an empty text is no write at all
}

TEST(MemoryOutputStream, RemembersARefusedWrite) {
  MemoryOutputStream stream(3);
  EXPECT_FALSE(stream.write("abc").has_value());
  EXPECT_FALSE(stream.anyWriteRefused());
  EXPECT_TRUE(stream.write("d").has_value());
  EXPECT_TRUE(stream.anyWriteRefused());
  EXPECT_EQ(stream.text(), "abc");
}

}  // namespace
}  // namespace cmdline
