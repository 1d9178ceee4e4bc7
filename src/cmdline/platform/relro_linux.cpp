// The program's own RELRO protection, for a start-up that relocates the program but leaves
// its RELRO segment writable (musl's static PIE). Built only there: see src/CMakeLists.txt.
#include "cmdline/platform/relro_linux.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace cmdline::platform {
namespace {

// dl_iterate_phdr reports the program first; it is the one object looked at. The range is
// rounded as a dynamic loader rounds it: down to a page at both ends, the linker having
// ended the segment on a page boundary. Should mprotect fail, the data stays writable, as
// it was, and the run goes on.
int protectProgramRelro(dl_phdr_info* program, std::size_t, void*) {
  const auto pageMask = ~(static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)) - 1);
  for (std::size_t index = 0; index < program->dlpi_phnum; ++index) {
    const ElfW(Phdr)& segment = program->dlpi_phdr[index];
    if (segment.p_type != PT_GNU_RELRO) {
      continue;
    }
    const std::uintptr_t begin = (program->dlpi_addr + segment.p_vaddr) & pageMask;
    const std::uintptr_t end = (program->dlpi_addr + segment.p_vaddr + segment.p_memsz) & pageMask;
    if (begin < end) {
      // The address comes from the program headers, as a number.
      // NOLINTNEXTLINE(performance-no-int-to-ptr)
      mprotect(reinterpret_cast<void*>(begin), end - begin, PROT_READ);
    }
    break;
  }
  return 1;
}

}  // namespace

void protectRelocatedData() {
  dl_iterate_phdr(protectProgramRelro, nullptr);
}

}  // namespace cmdline::platform
