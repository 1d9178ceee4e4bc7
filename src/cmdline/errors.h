// Error values that travel up the call chain, and the one mapping of a run's outcome to
// the process exit status.
#pragma once

#include <optional>
#include <string_view>

namespace cmdline {

// Every exit status the program can end with, named once.
enum ExitStatus : int {
  kExitSuccess = 0,
  kExitFailure = 1,
  kExitUsageError = 2,
  kExitUnknownHelpTopic = 3,
};

struct ExitStatusMeaning {
  ExitStatus status;
  std::string_view meaning;  // one sentence, plain text: the man page and the README show it
};

// What each status means to the user, in the order of the statuses.
inline constexpr ExitStatusMeaning kExitStatusMeanings[] = {
    {kExitSuccess, "Success, also after showing a help screen or the version line."},
    {kExitFailure,
     "A write to standard output or standard error was refused in a run that would otherwise "
     "end with 0, memory ran out, or a command's action failed."},
    {kExitUsageError,
     "A usage error: an unknown option, a missing or malformed value, or two names of one "
     "option given together."},
    {kExitUnknownHelpTopic, "A help topic, or a command word, that names no command."},
};

namespace errors_detail {
consteval bool everyStatusHasItsRow() {
  int expected = kExitSuccess;
  for (const ExitStatusMeaning& row : kExitStatusMeanings) {
    if (row.status != expected++ || row.meaning.empty()) {
      return false;
    }
  }
  return expected == kExitUnknownHelpTopic + 1;
}
}  // namespace errors_detail
static_assert(errors_detail::everyStatusHasItsRow(),
              "kExitStatusMeanings lists each ExitStatus once, in order, with a meaning");

// What went wrong, and so how the message reads. The texts an error names are views into
// the command line or the table, which outlive every error.
enum class ErrorKind {
  // Malformed option input, found while parsing a level's tokens.
  kBadFlagSyntax,        // subject: the token
  kUndefinedFlag,        // subject: the name
  kInvalidBooleanValue,  // subject: the value; detail: the name
  kMissingFlagValue,     // subject: the name
  // Two names of one option given at one level, found while normalising.
  kTwoFormsOfFlag,  // subject: the later name; detail: the name given first in the list
  // Errors that ask for a particular exit status.
  kExitCode,     // subject: the message
  kNoHelpTopic,  // subject: the topic
  // Any other failure of a command action.
  kAction,  // subject: the message
};

struct Error {
  ErrorKind kind;
  std::string_view subject{};
  std::string_view detail{};
  int exitStatus = kExitFailure;  // the status of kExitCode and kNoHelpTopic
};

// An empty Result is success.
using Result = std::optional<Error>;

constexpr bool isExitCodeError(const Result& result) {
  return result &&
         (result->kind == ErrorKind::kExitCode || result->kind == ErrorKind::kNoHelpTopic);
}

// Parse and normalisation errors: the command line itself was malformed.
constexpr bool isUsageError(const Result& result) {
  if (!result) {
    return false;
  }
  switch (result->kind) {
    case ErrorKind::kBadFlagSyntax:
    case ErrorKind::kUndefinedFlag:
    case ErrorKind::kInvalidBooleanValue:
    case ErrorKind::kMissingFlagValue:
    case ErrorKind::kTwoFormsOfFlag:
      return true;
    case ErrorKind::kExitCode:
    case ErrorKind::kNoHelpTopic:
    case ErrorKind::kAction:
      return false;
  }
  return false;
}

// The status the process ends with. A run that would succeed fails when any of its writes
// was refused: the caller must learn that its output was lost.
constexpr int exitStatusFor(const Result& result, bool writeRefused) {
  int status = kExitSuccess;
  if (isExitCodeError(result)) {
    status = result->exitStatus;
  } else if (isUsageError(result)) {
    status = kExitUsageError;
  } else if (result) {
    status = kExitFailure;  // a command action's own error
  }
  return status == kExitSuccess && writeRefused ? kExitFailure : status;
}

}  // namespace cmdline
