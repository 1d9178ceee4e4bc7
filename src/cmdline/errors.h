// Error values that travel up the call chain, and the process exit statuses.
#pragma once

#include <optional>
#include <string>

namespace cmdline {

// Every exit status the program can end with, named once.
enum ExitStatus : int {
  kExitSuccess = 0,
  // Output was lost (a write to standard output or standard error was refused), memory
  // ran out, or a command action failed.
  kExitFailure = 1,
  kExitUsageError = 2,
  kExitUnknownHelpTopic = 3,
};

enum class ErrorKind {
  // Malformed option input, found while parsing a level's tokens.
  kBadFlagSyntax,
  kUndefinedFlag,
  kInvalidBooleanValue,
  kMissingFlagValue,
  // Two names of one option given at one level, found while normalising.
  kTwoFormsOfFlag,
  // Asks for a particular process exit status.
  kExitCode,
  // Any other failure of a command action.
  kAction,
};

struct Error {
  ErrorKind kind;
  std::string message;
  int exitStatus = kExitSuccess;  // meaningful for kExitCode only
};

// An empty Result is success.
using Result = std::optional<Error>;

inline Error exitCodeError(std::string message, int exitStatus) {
  return Error{ErrorKind::kExitCode, std::move(message), exitStatus};
}

inline bool isExitCodeError(const Result& result) {
  return result && result->kind == ErrorKind::kExitCode;
}

// Parse and normalisation errors: the command line itself was malformed.
inline bool isUsageError(const Result& result) {
  return result && result->kind != ErrorKind::kExitCode && result->kind != ErrorKind::kAction;
}

// The status the process ends with, given whether any write to standard output or
// standard error was refused: a run that would succeed fails when its output was lost;
// one that failed anyway keeps its own status.
inline int exitStatusFor(const Result& result, bool writeRefused) {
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
