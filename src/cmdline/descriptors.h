// The declarative description of a command line: plain records the layer interprets.
//
// Texts are views: the table is written with literals, which live for the whole process.
// Only help names, which the layer composes, own their text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/errors.h"
#include "cmdline/output_stream.h"

namespace cmdline {

struct RunContext;

enum class OptionKind { kBoolean, kText };

struct OptionDescriptor {
  OptionKind kind = OptionKind::kBoolean;
  std::string_view name{};  // comma-separated names, long name first: "config, c"
  std::string_view usage{};
  std::string_view defaultValue{};  // text options only

  friend bool operator==(const OptionDescriptor&, const OptionDescriptor&) = default;
};

using CommandAction = std::function<Result(const RunContext&)>;

struct CommandDescriptor {
  std::string_view name{};
  std::vector<std::string_view> aliases{};
  std::string_view usage{};      // one line in the application's command listing
  std::string_view usageText{};  // the command screen's usage line; generated when empty
  std::string_view argsUsage{};  // positional-argument hint of a generated usage line
  std::vector<OptionDescriptor> options{};
  CommandAction action{};
  std::string helpName{};  // filled by completeDescriptor when empty
};

struct Author {
  std::string_view name{};
  std::string_view email{};
};

struct AppDescriptor {
  std::string_view name{};
  std::string_view helpName{};  // base name of the invocation name
  std::string_view usage{};
  std::string_view version{};
  std::vector<Author> authors{};
  std::string_view copyright{};
  std::vector<OptionDescriptor> options{};
  std::vector<CommandDescriptor> commands{};
  CommandAction defaultAction{};
  OutputStream* output = nullptr;
  bool setUpDone = false;
};

}  // namespace cmdline
