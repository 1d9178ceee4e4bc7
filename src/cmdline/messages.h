// The texts of failures: an error's message and a refused write's debug line.
#pragma once

#include "cmdline/errors.h"
#include "cmdline/output_stream.h"

namespace cmdline {

class TextBuffer;

// Appends the error's message, without a line end.
void appendErrorMessage(TextBuffer& out, const Error& error);

// Appends one line naming the failure and its details, for diagnostics.
void appendWriteError(TextBuffer& out, const WriteError& error);

}  // namespace cmdline
