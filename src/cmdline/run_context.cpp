/*
 * Calls actions and formats errors as lines for a stream.
 */
#include "cmdline/run_context.h"

#include "cmdline/messages.h"
#include "cmdline/text_buffer.h"

namespace cmdline {

void writeErrorLine(OutputStream& output, std::string_view prefix, const Error& error,
                    std::string_view suffix) {
  TextBuffer line;
  line.append(prefix);
  appendErrorMessage(line, error);
  line.append(suffix);
  // The result can be dropped: the stream keeps its first refusal for anyWriteRefused().
  output.write(line.view());
}

Result invokeAction(CommandAction action, const RunContext& context) {
  return action != nullptr ? action(context) : std::nullopt;
}

void applyExitStatus(const Result& result, OutputStream& errors) {
  // A kExitCode error with an empty subject writes nothing, not even a line end.
  if (!isExitCodeError(result) ||
      (result->kind == ErrorKind::kExitCode && result->subject.empty())) {
    return;
  }
  writeErrorLine(errors, {}, *result, "\n");
}

}  // namespace cmdline
