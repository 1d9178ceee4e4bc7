// Writes one fuzz seed per row of the end-to-end case table into the directory given,
// named after the row: its argument vector, its CLI_TEMPLATE_ERROR_DEBUG and, for a
// standard output that refuses writes, an output limit: 0 bytes, or a file's size limit.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "cases.h"
#include "cmdline/help_screens.h"

namespace {

const std::string kDebugEntry = std::string(cmdline::kErrorDebugVariable) + "=";

std::string seedFor(const e2e::Case& row) {
  char flags = 0;
  std::string elements;
  for (const std::string& entry : row.env) {
    if (entry.starts_with(kDebugEntry)) {
      flags |= 1;
      elements += entry.substr(kDebugEntry.size());
      elements.push_back('\0');
    }
  }
  // A file refuses what goes past its size limit; the other sinks refuse everything.
  std::uint64_t limit = 0;
  if (row.stdoutSink == e2e::Sink::kFile) {
    limit = row.fileSizeLimit.value_or(0xffff);
  }
  if (row.stdoutSink != e2e::Sink::kPipe && limit < 0xffff) {
    flags |= 2;
  }
  for (const std::string& argument : row.argv) {
    elements += argument;
    elements.push_back('\0');
  }
  return std::string{flags, static_cast<char>(limit & 0xff), static_cast<char>(limit >> 8)} +
         elements;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  for (const e2e::Case& row : e2e::allCases()) {
    const std::string path = std::string(argv[1]) + "/" + std::string(row.name);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string seed = seedFor(row);
    if (!file.write(seed.data(), static_cast<std::streamsize>(seed.size()))) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
