// Blocks from the C heap, for the few texts and token lists that outgrow their inline
// space. The layer stays clear of operator new: its failure path would bring the C++
// runtime's exception machinery into the program, and with it an allocation at start-up.
#pragma once

#include <cstddef>
#include <cstdlib>

namespace cmdline {

// Never null: when memory is exhausted the process ends (endProcessOutOfMemory).
void* allocateBlock(std::size_t size);

// Owns one block of `T`s from allocateBlock, freed when the owner goes; moves, never copies.
template <class T>
class HeapArray {
 public:
  HeapArray() = default;
  explicit HeapArray(std::size_t count)
      : block_(static_cast<T*>(allocateBlock(count * sizeof(T)))) {}
  HeapArray(HeapArray&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  HeapArray& operator=(HeapArray&& other) noexcept {
    if (this != &other) {
      std::free(block_);
      block_ = other.block_;
      other.block_ = nullptr;
    }
    return *this;
  }
  HeapArray(const HeapArray&) = delete;
  HeapArray& operator=(const HeapArray&) = delete;
  ~HeapArray() { std::free(block_); }

  T* get() const { return block_; }

 private:
  T* block_ = nullptr;
};

}  // namespace cmdline
