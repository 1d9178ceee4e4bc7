#include <signal.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstring>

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

std::size_t stackRoomBelow(const void* address) {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return SIZE_MAX;
  }
  // Linux copies the program's file name to the top of the new stack, a pointer's width
  // below its end, and maps the stack's pages from that end down as far as the limit,
  // rounded down to whole pages, lets it go.
  const auto fileName = static_cast<std::uintptr_t>(getauxval(AT_EXECFN));
  const auto pageSize = static_cast<std::uintptr_t>(getauxval(AT_PAGESZ));
  if (fileName == 0 || pageSize == 0) {
    return SIZE_MAX;
  }
  // getauxval gives the name's address as a number.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  const std::size_t nameSize = std::strlen(reinterpret_cast<const char*>(fileName)) + 1;
  const std::uintptr_t top = fileName + nameSize + sizeof(void*);
  const auto here = reinterpret_cast<std::uintptr_t>(address);
  const std::uintptr_t size = limit.rlim_cur < top ? limit.rlim_cur / pageSize * pageSize : top;
  // Not on this stack, as far as these figures go (under an emulator, say): no answer.
  if (here >= top || top - here >= size) {
    return SIZE_MAX;
  }
  return here - (top - size);
}

}  // namespace cmdline::platform
