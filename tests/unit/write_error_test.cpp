// The write error's wording comes from a generated table keyed by name; on every C library
// an error reads by its name, whatever its number there, and on the glibc the tests build
// against it must read as glibc's own calls do for every number, known or not.
#include <gtest/gtest.h>
#include <string.h>

#include <cerrno>
#include <string>

#include "cmdline/messages.h"
#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

std::string described(int number) {
  TextBuffer out;
  appendWriteError(out, WriteError{"write", "stderr", number});
  return std::string(out.view());
}

TEST(WriteError, NamesEdgeNumbersAsTheProgramPrintsThem) {
  const struct {
    int number;
    const char* err;
  } cases[] = {
      {0, "0 (Success)"},
      {EPERM, "EPERM (Operation not permitted)"},
      {EPIPE, "EPIPE (Broken pipe)"},
      {ENOSPC, "ENOSPC (No space left on device)"},
      {EBADF, "EBADF (Bad file descriptor)"},
      {EFBIG, "EFBIG (File too large)"},
      // Numbered differently by Windows' C run-time and the BSDs.
      {EILSEQ, "EILSEQ (Invalid or incomplete multibyte or wide character)"},
      {ENOSYS, "ENOSYS (Function not implemented)"},
      {ENOTEMPTY, "ENOTEMPTY (Directory not empty)"},
      {ETIMEDOUT, "ETIMEDOUT (Connection timed out)"},
#ifdef __linux__
      {41, "unknown error (no description)"},  // a number Linux leaves unused
      {EHWPOISON, "EHWPOISON (Memory page has hardware error)"},
      {EHWPOISON + 1, "unknown error (no description)"},
#endif
      {-1, "unknown error (no description)"},
      {1 << 30, "unknown error (no description)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(described(c.number),
              std::string("WriteError{Op: \"write\", Stream: \"stderr\", Err: ") + c.err + "}")
        << c.number;
  }
}

#if defined(__GLIBC__)
TEST(WriteError, ReadsAsTheCLibraryForEveryNumber) {
  for (int number = -2; number < 4100; ++number) {
    const char* name = strerrorname_np(number);
    const char* text = strerrordesc_np(number);
    const std::string err = name != nullptr ? std::string(name) + " (" + text + ")"
                                            : std::string("unknown error (no description)");
    ASSERT_EQ(described(number), "WriteError{Op: \"write\", Stream: \"stderr\", Err: " + err + "}")
        << number;
  }
}
#endif

}  // namespace
}  // namespace cmdline
