// Replaces the global allocation functions of the whole benchmark binary with counting ones. The
// file name ends in Bench.cpp only so that the benchmark target's glob picks it up; it holds no
// benchmark. Replacements must be defined exactly once in the program, which is why they live
// here and not in a header.
#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench/support/AllocationCounter.h"

namespace {

// Constant-initialised and trivially destructible: safe to touch from any allocation, including
// those made before main and during thread exit.
constinit thread_local std::uint64_t allocations = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  ++allocations;
  const auto align = static_cast<std::size_t>(alignment);
  if (size > SIZE_MAX - align) throw std::bad_alloc();
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return memory;
  throw std::bad_alloc();
}

}  // namespace

namespace engine::bench {

std::uint64_t AllocationCounter::Total() { return allocations; }

}  // namespace engine::bench

// The array and nothrow forms of the standard library call these, so they are counted too.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
