/*
 * Ignores two write signals process-wide and probes address space by mapping.
 */
#include <signal.h>
#include <sys/mman.h>

#include "cmdline/platform/process_setup.h"

namespace cmdline::platform {

void ignoreWriteSignals() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

bool addressSpaceHasRoom(std::size_t size) {
  // PROT_NONE takes addresses, not usable memory; a zero size fails too.
  void* const room = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) {
    return false;
  }
  munmap(room, size);
  return true;
}

}  // namespace cmdline::platform
