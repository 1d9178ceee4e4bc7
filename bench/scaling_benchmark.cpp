// How the cost of one command line grows with its length: option parsing, argument
// reordering, column rendering and whole runs, from 10 to 1,000,000 tokens.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_table.h"
#include "cmdline/application.h"
#include "cmdline/column_aligner.h"
#include "cmdline/dispatch.h"
#include "cmdline/option_set.h"
#include "cmdline/output_stream.h"
#include "cmdline/run.h"
#include "cmdline/text_buffer.h"
#include "memory_output_stream.h"

namespace {

std::size_t tokenCount(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(0));
}

void reportScaling(benchmark::State& state) {
  const auto tokens = static_cast<benchmark::IterationCount>(state.range(0));
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * tokens);
}

// The option set `build` parses: its declared options, then the built-in help option.
cmdline::OptionList buildCommandOptions() {
  return cmdline::commandOptions(brickwise::application().table.commands.front());
}

// "-f" and then positional words: one option, the rest ends parsing at once.
std::vector<const char*> forceThenWords(std::size_t count) {
  std::vector<const char*> tokens(count, "w");
  tokens.front() = "-f";
  return tokens;
}

// "-c v" pairs: every token is an option or its value.
std::vector<const char*> configPairs(std::size_t count) {
  std::vector<const char*> tokens;
  tokens.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    tokens.push_back(i % 2 == 0 ? "-c" : "v");
  }
  return tokens;
}

void parseTokens(benchmark::State& state, const std::vector<const char*>& tokens) {
  const cmdline::OptionList options = buildCommandOptions();
  for (auto _ : state) {
    cmdline::OptionSet set = cmdline::buildOptionSet(options);
    cmdline::Result result = cmdline::parseOptions(set, tokens);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(set.positionals().data());
  }
  reportScaling(state);
}

void BM_ParseWords(benchmark::State& state) {
  parseTokens(state, forceThenWords(tokenCount(state)));
}

void BM_ParseConfigPairs(benchmark::State& state) {
  parseTokens(state, configPairs(tokenCount(state)));
}

// Positional words with one option at the end: the whole list is rearranged.
void BM_ReorderWordsThenOption(benchmark::State& state) {
  std::vector<const char*> tokens(tokenCount(state), "w");
  tokens.back() = "-f";
  for (auto _ : state) {
    const cmdline::ReorderedTokens reordered = cmdline::reorderCommandArguments(tokens);
    benchmark::DoNotOptimize(reordered.tokens().data());
  }
  reportScaling(state);
}

// One TAB-separated line per two tokens, as an option listing is written.
void BM_RenderColumns(benchmark::State& state) {
  std::string screen;
  for (std::size_t i = 0; i < tokenCount(state) / 2; ++i) {
    screen += "   --name value-";
    screen += std::to_string(i % 1000);
    screen += "\tusage of the option\n";
  }
  for (auto _ : state) {
    cmdline::TextBuffer text;
    text.append(screen);
    cmdline::MemoryOutputStream output;
    benchmark::DoNotOptimize(cmdline::writeAligned(output, text.view()));
    benchmark::DoNotOptimize(output.text().data());
  }
  reportScaling(state);
}

// Whole runs of `brickwise build ...`: dispatch, reordering, parsing, action.
void runBuild(benchmark::State& state, const std::vector<const char*>& commandTokens) {
  std::vector<const char*> arguments{brickwise::kProgramName, "build"};
  arguments.insert(arguments.end(), commandTokens.begin(), commandTokens.end());
  for (auto _ : state) {
    cmdline::MemoryOutputStream output;
    cmdline::MemoryOutputStream errors;
    cmdline::Result result =
        cmdline::runApplication(brickwise::application(), arguments, output, errors);
    benchmark::DoNotOptimize(result);
    if (output.text() != "Build.") {
      state.SkipWithError("the run did not print \"Build.\"");
      break;
    }
  }
  reportScaling(state);
}

void BM_RunBuildWords(benchmark::State& state) {
  runBuild(state, forceThenWords(tokenCount(state)));
}

void BM_RunBuildConfigPairs(benchmark::State& state) {
  runBuild(state, configPairs(tokenCount(state)));
}

// Parsing `-f` and words stops at the first word, so that one is fitted to a constant.
void tokenRange(benchmark::internal::Benchmark* benchmark) {
  benchmark->RangeMultiplier(10)->Range(10, 1'000'000)->Complexity(benchmark::oN);
}
void constantTokenRange(benchmark::internal::Benchmark* benchmark) {
  benchmark->RangeMultiplier(10)->Range(10, 1'000'000)->Complexity(benchmark::o1);
}

BENCHMARK(BM_ParseWords)->Apply(constantTokenRange);
BENCHMARK(BM_ParseConfigPairs)->Apply(tokenRange);
BENCHMARK(BM_ReorderWordsThenOption)->Apply(tokenRange);
BENCHMARK(BM_RenderColumns)->Apply(tokenRange);
BENCHMARK(BM_RunBuildWords)->Apply(tokenRange);
BENCHMARK(BM_RunBuildConfigPairs)->Apply(tokenRange);

}  // namespace

BENCHMARK_MAIN();
