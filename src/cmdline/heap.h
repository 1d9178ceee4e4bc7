// Blocks from the C heap, for the few texts and token lists that outgrow their inline
// space. The layer stays clear of operator new: its failure path would bring the C++
// runtime's exception machinery into the program, and with it an allocation at start-up.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace cmdline {

// Never null: when memory is exhausted the process ends (see process.h).
void* allocateBlock(std::size_t size);

struct BlockDeleter {
  void operator()(void* block) const { std::free(block); }
};

template <class T>
using HeapArray = std::unique_ptr<T[], BlockDeleter>;

template <class T>
HeapArray<T> allocateArray(std::size_t count) {
  return HeapArray<T>(static_cast<T*>(allocateBlock(count * sizeof(T))));
}

}  // namespace cmdline
