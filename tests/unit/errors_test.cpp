/*
 * Checks the exit status computed from the outcome of a run, both with all writes accepted and
 * with one refused.
 */
#include "cmdline/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace cmdline {
namespace {

struct StatusCase {
  Result result;
  int status;           // when every write went through
  int statusIfRefused;  // when a write to either stream was refused
};

// A refused write turns status 0 into 1, even where 0 was asked for by an exit code error. A
// status that is already non-zero is kept: 7 stays 7 and a usage error stays 2.
TEST(ExitStatusFor, MapsEveryOutcomeOnce) {
  const StatusCase cases[] = {
      {std::nullopt, 0, 1},
      {Error{ErrorKind::kUndefinedFlag, "x"}, 2, 2},
      {Error{ErrorKind::kBadFlagSyntax, "---x"}, 2, 2},
      {Error{ErrorKind::kTwoFormsOfFlag, "c", "config"}, 2, 2},
      {Error{ErrorKind::kNoHelpTopic, "x", {}, kExitUnknownHelpTopic}, 3, 3},
      {Error{ErrorKind::kExitCode, "custom", {}, 7}, 7, 7},
      {Error{ErrorKind::kExitCode, "", {}, 0}, 0, 1},
      {Error{ErrorKind::kAction, "failed"}, 1, 1},
  };
  for (const StatusCase& row : cases) {
    SCOPED_TRACE(row.result ? std::string(row.result->subject) : "success");
    EXPECT_EQ(exitStatusFor(row.result, false), row.status);
    EXPECT_EQ(exitStatusFor(row.result, true), row.statusIfRefused);
  }
}

}  // namespace
}  // namespace cmdline
