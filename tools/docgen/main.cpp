// Writes the man page and the shell completion scripts of brickwise from its command
// table, the same one the program parses with. Run by the build:
//   brickwise_docgen OUTPUT-DIRECTORY DATE
#include <span>

#include "app/command_table.h"
#include "brickwise_examples.h"
#include "documents.h"

namespace {

// What the value of each option that takes one is, for the shells to propose. The build
// fails when an option that takes a value is missing here.
constexpr docgen::ValueHint kValueHints[] = {
    {"config", docgen::ValueKind::kFile},
    {"path", docgen::ValueKind::kDirectory},
    {"checkout", docgen::ValueKind::kNothing},  // a branch, tag or commit
};

}  // namespace

int main(int argc, char** argv) {
  return docgen::generatorMain(brickwise::kProgramName, brickwise::describeApplication, kValueHints,
                               docgen::kBrickwiseExamples,
                               std::span(argv, static_cast<std::size_t>(argc)));
}
