#include <windows.h>

#include "cmdline/platform/process_setup.h"

namespace cmdline::platform {

// Windows raises no signal for a write: a pipe without reader or a full disk fails the
// write itself.
void ignoreWriteSignals() {}

bool addressSpaceHasRoom(std::size_t size) {
  void* const room = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
  if (room == nullptr) {
    return false;
  }
  VirtualFree(room, 0, MEM_RELEASE);
  return true;
}

}  // namespace cmdline::platform
