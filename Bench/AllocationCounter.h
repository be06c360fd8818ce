#pragma once
// Counts heap allocations in a benchmark program. Include from exactly one
// .cpp per program: it replaces the global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> g_allocations{0};
// Called on every counted allocation when set (a program that wants to know where they happen).
inline void (*g_onAllocation)() = nullptr;
inline long long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
inline void CountAllocation() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_onAllocation != nullptr) g_onAllocation();
}
}  // namespace bench

// GCC sees malloc behind new and free behind delete and would warn at each use.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    bench::CountAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The non-throwing forms count too: the standard library asks for scratch memory through them
// (std::stable_sort, for one).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    bench::CountAllocation();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align) {
    bench::CountAllocation();
    void* p = nullptr;
    const std::size_t alignment =
        static_cast<std::size_t>(align) < sizeof(void*) ? sizeof(void*) : static_cast<std::size_t>(align);
    if (posix_memalign(&p, alignment, size ? size : 1) == 0) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
