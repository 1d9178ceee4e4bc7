#include <windows.h>

#include <cstdint>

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

// A Windows stack has no limit beside the reserve the program's header asks for, which it
// grows into a page at a time as the run needs.
std::size_t stackRoomBelow(const void*) {
  return SIZE_MAX;
}

}  // namespace cmdline::platform
