// The texts a run shows on request: the application help screen, the command help screens,
// the command overview screen and the version line, each composed from the descriptors it
// is given; and the one writer of a screen.
#pragma once

#include <string_view>

#include "cmdline/descriptors.h"

namespace cmdline {

class TextBuffer;
struct Invocation;

// When set to a non-empty value, a help screen that could not be written is reported on
// the error stream.
inline constexpr char kErrorDebugVariable[] = "CLI_TEMPLATE_ERROR_DEBUG";

// A screen's text, with a TAB between the two cells of each list line, appended to `screen`;
// writeScreen lays it out.
void composeAppScreen(TextBuffer& screen, const Invocation& invocation);
void composeCommandScreen(TextBuffer& screen, const Invocation& invocation,
                          const CommandDescriptor& command);
void composeOverviewScreen(TextBuffer& screen, const Invocation& invocation);

// "<name> version <version>\n".
void composeVersionLine(TextBuffer& line, const AppDescriptor& app);

// Lays out `screen` (column_aligner.h) onto the invocation's output. A refused write ends it;
// when the debug variable is set, the failure is reported once on the error stream.
void writeScreen(const Invocation& invocation, std::string_view screen);

// The application's usage line after its name: "[global options] command [command
// options] [arguments...]", each bracket only where the application has options, commands.
void appendAppSynopsis(TextBuffer& out, const OptionList& options, const CommandList& commands);

// A command's usage line: its usageText, or one composed from its help name ("<invocation
// name> <command name>"), its options and its argsUsage.
void appendCommandUsageLine(TextBuffer& out, const CommandDescriptor& command,
                            std::string_view invocationName);

}  // namespace cmdline
