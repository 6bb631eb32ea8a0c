/*
 * Replaces the global allocation operators with malloc-backed ones that add one to a shared atomic
 * counter before asking for memory. The forms for ordinary alignment funnel into allocate, the
 * over-aligned ones into allocateAligned. A benchmark reads the counter before and after a stretch
 * of work and takes the difference; frees do not lower it.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Relaxed order is enough: no other data is published through the counter, and atomic adds lose no
// counts between threads.
std::atomic<uint64_t> gAllocations{0};

void* allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // The size is rounded up below: 20 bytes at alignment 16 gives (20 + 15) / 16 * 16 = 32.
    auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
} // namespace

namespace zd::bench {
uint64_t allocationCount() { return gAllocations.load(std::memory_order_relaxed); }
void noteAllocation() { gAllocations.fetch_add(1, std::memory_order_relaxed); }
bool allocationCounterInstalled() {
    const uint64_t before = allocationCount();
    // A direct call, which the compiler may not leave out as it may a new-expression.
    ::operator delete(::operator new(sizeof(int)));
    return allocationCount() > before;
}
} // namespace zd::bench

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }

// Memory from aligned_alloc is also released with free, so all the delete forms can share it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
