#include "cmdline/messages.h"

#include <string.h>

#include <cerrno>  // the error names the table is keyed by
#include <cstdint>

#include "cmdline/text.h"
#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

// Error names and descriptions as the build machine's C library gives them, so that every
// binary, on any C library, words an error alike. The table is keyed by name: each entry
// takes its number from the C library compiled against, which numbers errors its own way.
#include "cmdline/error_texts.inc"

consteval bool eachNumberIsNamedOnce() {
  for (const ErrorTextEntry& entry : kErrorTextEntries) {
    int named = 0;
    for (const ErrorTextEntry& other : kErrorTextEntries) {
      named += other.number == entry.number ? 1 : 0;
    }
    if (named != 1) {
      return false;
    }
  }
  return true;
}
static_assert(eachNumberIsNamedOnce(), "two error names of the table share a number");

}  // namespace

void appendErrorMessage(TextBuffer& out, const Error& error) {
  switch (error.kind) {
    case ErrorKind::kBadFlagSyntax:
      out.append("bad flag syntax: ");
      out.append(error.subject);
      return;
    case ErrorKind::kUndefinedFlag:
      out.append("flag provided but not defined: -");
      out.append(error.subject);
      return;
    case ErrorKind::kInvalidBooleanValue:
      out.append("invalid boolean value ");
      appendQuotedText(out, error.subject);
      out.append(" for -");
      out.append(error.detail);
      out.append(": parsing ");
      appendQuotedText(out, error.subject);
      out.append(": invalid syntax");
      return;
    case ErrorKind::kMissingFlagValue:
      out.append("flag needs an argument: -");
      out.append(error.subject);
      return;
    case ErrorKind::kTwoFormsOfFlag:
      out.append("Cannot use two forms of the same flag: ");
      out.append(error.subject);
      out.push_back(' ');
      out.append(error.detail);
      return;
    case ErrorKind::kNoHelpTopic:
      out.append("No help topic for '");
      out.append(error.subject);
      out.push_back('\'');
      return;
    case ErrorKind::kExitCode:
    case ErrorKind::kAction:
      out.append(error.subject);
      return;
  }
}

void appendWriteError(TextBuffer& out, const WriteError& error) {
  const char* errorName = "unknown error";
  const char* errorText = "no description";
  for (const ErrorTextEntry& entry : kErrorTextEntries) {
    if (entry.number == error.systemError) {
      errorName = kErrorTexts + entry.offset;
      errorText = errorName + strlen(errorName) + 1;
      break;
    }
  }
  out.append("WriteError{Op: \"");
  out.append(error.operation);
  out.append("\", Stream: \"");
  out.append(error.stream);
  out.append("\", Err: ");
  out.append(errorName);
  out.append(" (");
  out.append(errorText);
  out.append(")}");
}

}  // namespace cmdline
