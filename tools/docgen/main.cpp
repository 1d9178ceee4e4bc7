// Writes the man page and the shell completion scripts of brickwise from its command
// table, the same one the program parses with. Run by the build:
//   brickwise_docgen OUTPUT-DIRECTORY DATE
#include <span>

#include "app/command_table.h"
#include "brickwise_examples.h"
#include "documents.h"

int main(int argc, char** argv) {
  return docgen::generatorMain(brickwise::application().table, docgen::kBrickwiseExamples,
                               std::span(argv, static_cast<std::size_t>(argc)));
}
