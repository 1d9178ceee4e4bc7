// The application help screen, the command help screens and the command overview screen.
#pragma once

#include <string_view>

#include "cmdline/descriptors.h"
#include "cmdline/errors.h"

namespace cmdline {

class TextBuffer;
struct RunContext;

// When set to a non-empty value, a help screen that could not be written is reported on
// the error stream.
inline constexpr char kErrorDebugVariable[] = "CLI_TEMPLATE_ERROR_DEBUG";

// Always succeeds: a write failure is handled while writing the screen.
Result showAppHelp(const RunContext& context);

// Empty topic: the command overview screen. A command's name or alias: that command's
// screen. Anything else: an ExitCodeError with status 3, and nothing written.
Result showCommandHelp(const RunContext& context, std::string_view topic);

// The application's usage line after its name: "[global options] command [command
// options] [arguments...]", each bracket only where the application has options, commands.
void appendAppSynopsis(TextBuffer& out, const OptionList& options, const CommandList& commands);

// A command's usage line: its usageText, or one composed from its help name ("<invocation
// name> <command name>"), its options and its argsUsage.
void appendCommandUsageLine(TextBuffer& out, const CommandDescriptor& command,
                            std::string_view invocationName);

}  // namespace cmdline
