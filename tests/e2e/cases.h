// One end-to-end case: a command line to run and everything it must write.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expected_text.h"
#include "process.h"

namespace e2e {

struct Case {
  // Unique; letters, digits and '_' only (it becomes the test's name).
  std::string_view name;
  // The whole argument vector, argv[0] (the invocation name) included. Empty runs the
  // program with argc 0.
  std::vector<std::string> argv;
  // "NAME=value" entries: the whole environment of the run.
  std::vector<std::string> env = {};
  Sink stdoutSink = Sink::kPipe;
  Sink stderrSink = Sink::kPipe;
  // RLIMIT_FSIZE of the run, in bytes; it applies to the Sink::kFile streams.
  std::optional<std::uint64_t> fileSizeLimit = {};

  // Expected bytes of each captured stream; a stream that is not captured must expect "".
  Text out = {};
  Text err = {};
  // When not empty, stderr must match this ECMAScript regular expression as a whole,
  // instead of `err`: for texts whose details are free-form.
  std::string_view errMatches = {};
  int status = 0;

  // Why the row cannot hold for the Windows program (run under wine), which starts with a
  // UTF-16 command line and knows no resource limits; empty: it holds there too.
  std::string_view notOnWindows = {};
};

std::span<const Case> allCases();

}  // namespace e2e
