#pragma once
// Counts heap allocations in a benchmark program, at malloc: every malloc, calloc, realloc and
// aligned allocation of the process is counted, the standard library's operator new and the
// third-party libraries (navigation, SQLite, the GL driver) included. Include from exactly one .cpp
// per program: it replaces the C allocation functions, which forward to the C library's own.
#include <atomic>
#include <cerrno>
#include <cstddef>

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

// The C library's allocator under its own names (the declarations match the C library's, which
// C++ sees as noexcept).
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_calloc(count, size);
}
// A realloc counts as an allocation, except when it only frees (size 0 of a block).
void* realloc(void* p, std::size_t size) noexcept {
    if (p == nullptr || size != 0) bench::CountAllocation();
    return __libc_realloc(p, size);
}
void free(void* p) noexcept {
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = memalign(alignment, size);
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}
}
