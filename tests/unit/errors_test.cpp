#include "cmdline/errors.h"

#include <gtest/gtest.h>

namespace cmdline {
namespace {

struct StatusCase {
  Result result;
  int status;           // when every write went through
  int statusIfRefused;  // when a write to either stream was refused
};

TEST(ExitStatusFor, MapsEveryOutcomeOnce) {
  const StatusCase cases[] = {
      {std::nullopt, 0, 1},
      {Error{ErrorKind::kUndefinedFlag, "flag provided but not defined: -x"}, 2, 2},
      {Error{ErrorKind::kBadFlagSyntax, "bad flag syntax: ---x"}, 2, 2},
      {Error{ErrorKind::kTwoFormsOfFlag, "Cannot use two forms"}, 2, 2},
      {exitCodeError("No help topic for 'x'", 3), 3, 3},
      {exitCodeError("", 0), 0, 1},
      {Error{ErrorKind::kAction, "failed"}, 1, 1},
  };
  for (const StatusCase& row : cases) {
    SCOPED_TRACE(row.result ? row.result->message : "success");
    EXPECT_EQ(exitStatusFor(row.result, false), row.status);
    EXPECT_EQ(exitStatusFor(row.result, true), row.statusIfRefused);
  }
}

}  // namespace
}  // namespace cmdline
