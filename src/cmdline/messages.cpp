#include "cmdline/messages.h"

#include <string.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "cmdline/text.h"
#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

// Error names and descriptions as the build machine's C library gives them, so that every
// binary, on either C library, words an error alike. Linux numbers errors the same on
// x86_64 and aarch64.
#include "cmdline/error_texts.inc"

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
  const int number = error.systemError;
  const std::uint16_t offset =
      number >= 0 && static_cast<std::size_t>(number) < kErrorTextOffsets.size()
          ? kErrorTextOffsets[static_cast<std::size_t>(number)]
          : kNoErrorText;
  const bool known = offset != kNoErrorText;
  const char* errorName = known ? kErrorTexts + offset : "unknown error";
  const char* errorText = known ? errorName + strlen(errorName) + 1 : "no description";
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
