// The program's global allocation functions. A run is one short process that frees next
// to nothing before it ends, and the general allocator spends a hundred instructions and
// more on the first block of each size, as good as every block here. So blocks come from
// a fixed arena by bumping an offset, and freeing one of them does nothing; what does not
// fit there, such as the lists of a very long command line, goes to malloc as usual.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kArenaSize = 64 * 1024;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

// Zero-filled and untouched until used: unused pages cost no memory.
alignas(kAlignment) constinit char arena[kArenaSize];
constinit std::size_t arenaUsed = 0;  // always a multiple of kAlignment

bool inArena(const void* block) {
  const auto address = reinterpret_cast<std::uintptr_t>(block);
  const auto begin = reinterpret_cast<std::uintptr_t>(arena);
  return address - begin < kArenaSize;
}

void* allocateFromSystem(std::size_t size) {
  for (;;) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
      return block;
    }
    // Without exceptions there is no std::bad_alloc to throw: give the handler its
    // chance, then end the process as an uncaught one would.
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
      std::abort();
    }
    handler();
  }
}

}  // namespace

void* operator new(std::size_t size) {
  // The space left is a multiple of kAlignment, so a size below it still fits when rounded
  // up. Every block takes at least one unit, so each has an address of its own.
  if (size < kArenaSize - arenaUsed) {
    void* block = arena + arenaUsed;
    arenaUsed += (std::max<std::size_t>(size, 1) + kAlignment - 1) & ~(kAlignment - 1);
    return block;
  }
  return allocateFromSystem(size);
}

void operator delete(void* block) noexcept {
  if (!inArena(block)) {
    std::free(block);
  }
}

void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}
