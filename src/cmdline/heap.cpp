#include "cmdline/heap.h"

#include "cmdline/process.h"

namespace cmdline {
namespace {

constinit bool stackReserved = false;

}  // namespace

void* allocateBlock(std::size_t size) {
  // Before the first block: a block may take the address space the stack would grow into.
  // Runs that take no block pay nothing for it.
  if (!stackReserved) {
    reserveStack();
    stackReserved = true;
  }
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    endProcessOutOfMemory();
  }
  return block;
}

}  // namespace cmdline
