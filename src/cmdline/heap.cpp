#include "cmdline/heap.h"

#include "cmdline/process.h"

namespace cmdline {

void* allocateBlock(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    endProcessOutOfMemory();
  }
  return block;
}

}  // namespace cmdline
