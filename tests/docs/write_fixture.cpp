// Writes the man page and completions of the hostile table:
//   docgen_fixture OUTPUT-DIRECTORY DATE
#include <span>

#include "documents.h"
#include "hostile_table.h"

int main(int argc, char** argv) {
  return docgen::generatorMain(docgen_test::hostileApplication(), docgen_test::kHostileExamples,
                               std::span(argv, static_cast<std::size_t>(argc)));
}
