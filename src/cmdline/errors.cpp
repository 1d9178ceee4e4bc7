/*
 * Turns an error value into its message text, appended to a buffer the caller owns. It adds no
 * prefix and no line end; runCommand, for one, passes those to writeErrorLine itself.
 */
#include "cmdline/errors.h"

#include "cmdline/text.h"
#include "cmdline/text_buffer.h"

namespace cmdline {

void appendErrorMessage(TextBuffer& out, const Error& error) {
  switch (error.kind) {
    case ErrorKind::kBadFlagSyntax:
      out.append("bad flag syntax: ");
      out.append(error.subject);
      return;
    // The name follows a single dash whatever its length: an unknown "colour" reads "-colour",
    // unlike the two dashes dashedName gives it.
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
    // For "force, f" with both names given, the text ends in "f force": the later name comes
    // first.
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

}  // namespace cmdline
