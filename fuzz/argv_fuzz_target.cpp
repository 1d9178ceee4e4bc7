// Fuzz target: one input is one process start of the program, run in memory.
//
// Input layout:
//   byte 0      flags: bit 0 sets CLI_TEMPLATE_ERROR_DEBUG (to the first element below),
//               bit 1 makes the output stream refuse writes, bit 2 the error stream;
//               a refusing stream refuses writes past the limit in bytes 1-2, or, with
//               bit 3 set, the writes that the pattern in bytes 1-2 picks (bit n % 16 set
//               refuses write n, which takes half its text: MemoryOutputStream)
//   bytes 1-2   the limit or the pattern, little-endian
//   the rest    NUL-terminated elements (a last unterminated one counts too): the
//               variable's value when bit 0 is set, then the argument vector, invocation
//               name first. No elements left means an empty argument vector.
// Missing header bytes read as zero.
//
// Every input runs twice, and once more with nothing refused when a stream refuses; the
// runs are checked against what holds for every command line, and a violation aborts.
// The exit status comes from the same mapping the program's entry point uses.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/command_table.h"
#include "brickwise/version.h"
#include "cmdline/arguments.h"
#include "cmdline/help_command.h"
#include "cmdline/help_screens.h"
#include "cmdline/run.h"
#include "cmdline/run_context.h"
#include "cmdline/table_check.h"
#include "memory_output_stream.h"

namespace {

constexpr std::array<std::string_view, 3> kActionWords = {"Build.", "List.", "Fetch."};
constexpr std::string_view kNoHelpTopic = "No help topic for '";
constexpr std::string_view kRenderFailure = "CLI TEMPLATE ERROR: ";
const std::string kVersionLine =
    std::string(brickwise::kProgramName) + " version " + std::string(brickwise::kVersion) + "\n";

// How a stream refuses writes.
struct Refusals {
  bool byPattern;
  std::uint16_t value;  // the limit in bytes, or the pattern
};

struct FuzzInput {
  std::optional<std::string> debugValue;
  std::optional<Refusals> outputRefusals;
  std::optional<Refusals> errorRefusals;
  std::vector<std::string> argv;

  bool refuses() const { return outputRefusals || errorRefusals; }
};

FuzzInput decodeInput(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, 3> header{};
  const std::size_t headerSize = size < header.size() ? size : header.size();
  for (std::size_t i = 0; i < headerSize; ++i) {
    header[i] = data[i];
  }
  std::vector<std::string> elements;
  std::string current;
  for (std::size_t i = headerSize; i < size; ++i) {
    if (data[i] == 0) {
      elements.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) {
    elements.push_back(std::move(current));
  }

  FuzzInput input;
  auto next = elements.begin();
  if ((header[0] & 1) != 0) {
    input.debugValue = next != elements.end() ? *next++ : std::string();
  }
  const Refusals refusals{(header[0] & 8) != 0,
                          static_cast<std::uint16_t>(header[1] | header[2] << 8)};
  if ((header[0] & 2) != 0) {
    input.outputRefusals = refusals;
  }
  if ((header[0] & 4) != 0) {
    input.errorRefusals = refusals;
  }
  input.argv.assign(next, elements.end());
  return input;
}

// What one run wrote and how it ended.
struct Observation {
  int status = -1;
  std::string output;
  std::string errors;
  int actionRuns = 0;
  std::size_t outputBeforeAction = 0;
  bool outputRefused = false;
  bool errorsRefused = false;

  bool writeRefused() const { return outputRefused || errorsRefused; }

  friend bool operator==(const Observation&, const Observation&) = default;
};

// The run being observed, for the counting actions below: actions are plain functions.
struct ActiveRun {
  Observation* observation;
  const cmdline::MemoryOutputStream* output;
};
ActiveRun activeRun{};

// The program's table with each action wrapped to count its runs and to see what was
// written before it.
constexpr std::size_t kCommandCount = 3;

template <std::size_t kIndex>
cmdline::Result countingAction(const cmdline::RunContext& context) {
  Observation& observation = *activeRun.observation;
  if (observation.actionRuns++ == 0) {
    observation.outputBeforeAction = activeRun.output->text().size();
  }
  return brickwise::application().table.commands[kIndex].action(context);
}

template <std::size_t... kIndex>
std::array<cmdline::CommandDescriptor, kCommandCount> countingCommands(
    std::index_sequence<kIndex...>) {
  std::array<cmdline::CommandDescriptor, kCommandCount> commands = {
      brickwise::application().table.commands[kIndex]...};
  ((commands[kIndex].action = countingAction<kIndex>), ...);
  return commands;
}

const std::array<cmdline::CommandDescriptor, kCommandCount> kCountingCommands =
    countingCommands(std::make_index_sequence<kCommandCount>());

const cmdline::Application& fuzzedApplication() {
  static const cmdline::AppDescriptor table = [] {
    cmdline::AppDescriptor copy = brickwise::application().table;
    if (copy.commands.size() != kCommandCount) {
      std::fprintf(stderr, "the fuzz target expects %zu commands\n", kCommandCount);
      std::abort();
    }
    copy.commands = kCountingCommands;
    // A table built at run time answers to the same check as the program's own.
    if (cmdline::checkTable(copy)) {
      std::fprintf(stderr, "the fuzz target's table fails the table check\n");
      std::abort();
    }
    return copy;
  }();
  static const cmdline::Application application = cmdline::servedApplication(table);
  return application;
}

cmdline::MemoryOutputStream streamRefusing(const std::optional<Refusals>& refusals) {
  if (!refusals) {
    return cmdline::MemoryOutputStream();
  }
  return refusals->byPattern ? cmdline::MemoryOutputStream::refusingByPattern(refusals->value)
                             : cmdline::MemoryOutputStream(refusals->value);
}

// With `refusing` false the streams take every write.
Observation runOnce(const FuzzInput& input, bool refusing) {
  const std::string variable(cmdline::kErrorDebugVariable);
  if (input.debugValue) {
    setenv(variable.c_str(), input.debugValue->c_str(), 1);
  } else {
    unsetenv(variable.c_str());
  }

  std::vector<const char*> argv;
  for (const std::string& element : input.argv) {
    argv.push_back(element.c_str());
  }
  const int argc = static_cast<int>(argv.size());
  argv.push_back(nullptr);

  Observation observation;
  cmdline::MemoryOutputStream output =
      streamRefusing(refusing ? input.outputRefusals : std::nullopt);
  cmdline::MemoryOutputStream errors =
      streamRefusing(refusing ? input.errorRefusals : std::nullopt);

  static constexpr const char* kStartedWithoutArguments[] = {brickwise::kProgramName};
  activeRun = {&observation, &output};
  const cmdline::Result result = cmdline::runApplication(
      fuzzedApplication(),
      cmdline::argumentsOrFallback(argc, argv.data(), kStartedWithoutArguments), output, errors);
  activeRun = {};

  observation.outputRefused = output.anyWriteRefused();
  observation.errorsRefused = errors.anyWriteRefused();
  observation.status = cmdline::exitStatusFor(result, observation.writeRefused());
  observation.output = output.text();
  observation.errors = errors.text();
  return observation;
}

// Bytes outside printable ASCII as \xNN, so that a report is one readable line.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out.push_back(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
      out += buffer;
    }
  }
  return out;
}

void printInput(const FuzzInput& input) {
  std::string debugValue = "unset";
  if (input.debugValue) {
    debugValue = '"';
    debugValue += escaped(*input.debugValue);
    debugValue += '"';
  }
  std::fprintf(stderr, "  %s: %s\n", cmdline::kErrorDebugVariable, debugValue.c_str());
  const auto printRefusals = [](const char* stream, const std::optional<Refusals>& refusals) {
    if (refusals) {
      std::fprintf(
          stderr,
          refusals->byPattern ? "  %s refuses by pattern 0x%04x\n" : "  %s refuses past %u bytes\n",
          stream, static_cast<unsigned>(refusals->value));
    }
  };
  printRefusals("output", input.outputRefusals);
  printRefusals("errors", input.errorRefusals);
  std::fprintf(stderr, "  argv (%zu):", input.argv.size());
  for (const std::string& element : input.argv) {
    std::fprintf(stderr, " \"%s\"", escaped(element).c_str());
  }
  std::fprintf(stderr, "\n");
}

void printObservation(const char* label, const Observation& observation) {
  std::fprintf(stderr,
               "  %s: status %d, action runs %d, output refused %d, errors refused %d\n"
               "    output: \"%s\"\n    errors: \"%s\"\n",
               label, observation.status, observation.actionRuns,
               static_cast<int>(observation.outputRefused),
               static_cast<int>(observation.errorsRefused), escaped(observation.output).c_str(),
               escaped(observation.errors).c_str());
}

[[noreturn]] void violated(const char* invariant, const FuzzInput& input,
                           const Observation& observation) {
  std::fprintf(stderr, "\nInvariant violated: %s\n", invariant);
  printInput(input);
  printObservation("run", observation);
  std::abort();
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Whether `text` is a prefix of one line reporting a failed help screen.
bool prefixOfOneReport(std::string_view text) {
  const std::size_t end = text.find('\n');
  return (end == std::string_view::npos || end + 1 == text.size()) &&
         (startsWith(text, kRenderFailure) || startsWith(kRenderFailure, text));
}

bool isActionWord(std::string_view text) {
  for (const std::string_view word : kActionWords) {
    if (text == word) {
      return true;
    }
  }
  return false;
}

bool isArgument(const FuzzInput& input, std::string_view text) {
  for (std::size_t i = 1; i < input.argv.size(); ++i) {
    if (input.argv[i] == text) {
      return true;
    }
  }
  return false;
}

// Only help-screen write failures reach the error stream outside status 3, and only
// when the variable is not empty; each is one line.
bool onlyRenderFailures(std::string_view errors) {
  while (!errors.empty()) {
    const std::size_t end = errors.find('\n');
    if (end == std::string_view::npos || !startsWith(errors, kRenderFailure)) {
      return false;
    }
    errors.remove_prefix(end + 1);
  }
  return true;
}

// `refusing`: whether the run's streams refused by the input's rules.
void checkObservation(const FuzzInput& input, const Observation& o, bool refusing) {
  const auto fail = [&](const char* invariant) { violated(invariant, input, o); };

  if (o.status < 0 || o.status > 3) {
    fail("the exit status is 0, 1, 2 or 3");
  }
  if ((o.outputRefused && !(refusing && input.outputRefusals)) ||
      (o.errorsRefused && !(refusing && input.errorRefusals))) {
    fail("only a stream's refusal rule refuses writes");
  }
  if ((o.status == 1) != (o.writeRefused() && o.status != 2 && o.status != 3)) {
    fail("status 1 comes exactly with a refused write in a run that would succeed");
  }
  if (o.status == 3 && !o.output.empty()) {
    fail("status 3 writes nothing to the output stream");
  }
  // What reaches a stream that refused is held against the run with nothing refused
  // (runAndCheck), not against the texts below.
  if (o.status == 3 && !o.errorsRefused) {
    const std::string_view errors = o.errors;
    const std::string_view suffix = "'\n";
    if (!startsWith(errors, kNoHelpTopic) || errors.size() < kNoHelpTopic.size() + suffix.size() ||
        errors.substr(errors.size() - suffix.size()) != suffix ||
        !isArgument(input, errors.substr(kNoHelpTopic.size(),
                                         errors.size() - kNoHelpTopic.size() - suffix.size()))) {
      fail("status 3 writes \"No help topic for '<an argument>'\" and a newline, nothing else");
    }
  } else if (o.status != 3 && !o.errors.empty()) {
    if (!o.outputRefused || !input.debugValue || input.debugValue->empty()) {
      fail("the error stream stays empty unless a help screen fails with the variable set");
    }
    if (!o.errorsRefused && !onlyRenderFailures(o.errors)) {
      fail("the error stream holds only \"CLI TEMPLATE ERROR: \" lines");
    }
  }

  if (o.actionRuns > 1) {
    fail("at most one action runs");
  }
  if (o.actionRuns == 1) {
    if (o.status > 1 || o.outputBeforeAction != 0 || !o.errors.empty()) {
      fail("an action runs only with status 0 (1 if its word was refused), nothing before it");
    }
    if (!o.outputRefused && !isActionWord(o.output)) {
      fail("an action's word is all a run writes");
    }
  }

  if (o.outputRefused || o.actionRuns == 1 || o.status == 3) {
    return;
  }
  // Usage errors, help screens and the version line end with a newline.
  if (o.output.empty() || o.output.back() != '\n') {
    fail("a run without an action writes a text ending in a newline");
  }
  if (o.status == 2) {
    if (!startsWith(o.output, "Incorrect Usage. ") && !startsWith(o.output, "Incorrect Usage: ") &&
        !startsWith(o.output, "Cannot use two forms of the same flag: ")) {
      fail("status 2 starts with a usage-error report");
    }
  } else if (!startsWith(o.output, "NAME:\n") && o.output != kVersionLine) {
    fail("status 0 without an action writes a help screen or the version line");
  }
}

struct Outcome {
  Observation run;
  std::optional<Observation> whole;  // the same input with nothing refused

  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome runAndCheck(const FuzzInput& input) {
  Outcome outcome{runOnce(input, true), std::nullopt};
  checkObservation(input, outcome.run, true);
  if (!input.refuses()) {
    return outcome;
  }
  outcome.whole = runOnce(input, false);
  const Observation& whole = *outcome.whole;
  checkObservation(input, whole, false);
  const Observation& cut = outcome.run;
  const auto violatedAgainstWhole = [&](const char* invariant) {
    printObservation("with nothing refused", whole);
    violated(invariant, input, cut);
  };
  const bool sameStatus = cut.status == whole.status || (cut.status == 1 && whole.status == 0);
  if (!sameStatus || cut.actionRuns != whole.actionRuns) {
    violatedAgainstWhole("a refused write turns only status 0 into 1 and changes no action run");
  }
  if (!cut.writeRefused() && cut != whole) {
    violatedAgainstWhole("a run in which nothing was refused is the run with nothing refused");
  }
  // A stream that refused stays silent: no hole, whatever its rule takes afterwards.
  if (!startsWith(whole.output, cut.output)) {
    violatedAgainstWhole("the output stream holds a prefix of what it holds with nothing refused");
  }
  // A failed screen's report is all that a refusal adds to the error stream.
  if (!startsWith(whole.errors, cut.errors) &&
      !(whole.errors.empty() && prefixOfOneReport(cut.errors))) {
    violatedAgainstWhole(
        "the error stream holds a prefix of what it holds with nothing refused, or of one "
        "report of a failed screen");
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input = decodeInput(data, size);
  const Outcome first = runAndCheck(input);
  const Outcome second = runAndCheck(input);
  if (first != second) {
    printObservation("first run", first.run);
    violated("the same input gives the same bytes and status twice", input, second.run);
  }
  return 0;
}
