/*
 * Gives Detour a recycling allocator and gives tile builds a reusable scratch buffer. Requests are
 * rounded up to power-of-two blocks, and freed blocks wait on a list for their size, so repeated
 * builds can avoid malloc. UseDetourBlockPool installs the hooks; TileBuildScratch then gets its
 * buffer and its overflow through dtAlloc. Within a build the scratch hands out consecutive
 * slices, and reset() reclaims them together.
 */
#include "Engine/Navigation/DetourBlockPool.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "Engine/Navigation/NavMeshData.h"

namespace eng::nav {

namespace {

// A block: a header naming its size class, then the caller's bytes (16-byte aligned, as malloc's).
constexpr size_t kHeader = 16;
constexpr int kMinShift = 6;  // 64-byte blocks at least
constexpr int kClasses = 32;

// Lies over the start of a free block, replacing the size class stored there; PoolAlloc writes the
// class again on reuse.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;  // Detour runs on the main thread; the lock keeps the pool safe all the same
    std::array<FreeBlock*, kClasses> free{};
    long long systemAllocations = 0;
    size_t bytesHeld = 0;
};

Pool& ThePool() {
    static Pool* pool = new Pool();  // never freed: blocks may be returned during exit
    return *pool;
}

int ClassOf(size_t size) {
    int shift = kMinShift;
    // Header included, 48 bytes need exactly 64 and stay at shift 6, while 49 need 65 and take a
    // 128-byte block.
    while (shift < kClasses - 1 && (size_t{1} << shift) < size + kHeader)
        ++shift;
    return shift;
}

void* PoolAlloc(size_t size, dtAllocHint) {
    const int cls = ClassOf(size);
    const size_t blockSize = size_t{1} << cls;
    // ClassOf stops at the last class even if that is too small, so the fit is checked here.
    if (blockSize < size + kHeader) return nullptr;
    Pool& pool = ThePool();
    unsigned char* block = nullptr;
    {
        std::lock_guard lock(pool.mutex);
        if (FreeBlock* head = pool.free[static_cast<size_t>(cls)]) {
            pool.free[static_cast<size_t>(cls)] = head->next;
            block = reinterpret_cast<unsigned char*>(head);
        } else {
            block = static_cast<unsigned char*>(std::malloc(blockSize));
            if (block == nullptr) return nullptr;
            ++pool.systemAllocations;
            // Not reduced anywhere here, since PoolFree keeps blocks on the lists and does not
            // return them to the system.
            pool.bytesHeld += blockSize;
        }
    }
    *reinterpret_cast<int*>(block) = cls;
    return block + kHeader;
}

void PoolFree(void* ptr) {
    if (ptr == nullptr) return;
    unsigned char* block = static_cast<unsigned char*>(ptr) - kHeader;
    // Must be read before the list link below overwrites it.
    const int cls = *reinterpret_cast<int*>(block);
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    auto* freed = reinterpret_cast<FreeBlock*>(block);
    freed->next = pool.free[static_cast<size_t>(cls)];
    pool.free[static_cast<size_t>(cls)] = freed;
}

constexpr size_t Align16(size_t n) {
    return (n + 15) & ~size_t{15};
}

}  // namespace

// Call before Detour allocates anything: PoolFree expects its own header in front of each pointer.
// The static initialiser makes repeated calls harmless.
void UseDetourBlockPool() {
    static const bool installed = [] {
        dtAllocSetCustom(PoolAlloc, PoolFree);
        return true;
    }();
    (void)installed;
}

DetourPoolStats DetourBlockPoolStats() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    return {pool.systemAllocations, pool.bytesHeld};
}

NavMeshData::TileBuildScratch::~TileBuildScratch() {
    dtFree(_buffer);
}

void NavMeshData::TileBuildScratch::reset() {
    // Growth waits until here because a running build holds pointers into the buffer. A peak of
    // 1000 bytes gives 1000 + 250, rounded up to 1264.
    if (_wanted > _capacity) {
        dtFree(_buffer);
        _capacity = Align16(_wanted + _wanted / 4);
        _buffer = static_cast<unsigned char*>(dtAlloc(_capacity, DT_ALLOC_PERM));
        // With no capacity, alloc falls through to dtAlloc and the next reset tries again.
        if (_buffer == nullptr) _capacity = 0;
    }
    // Earlier slices will be handed out again, so none may still be in use.
    _used = 0;
}

void* NavMeshData::TileBuildScratch::alloc(size_t size) {
    const size_t need = Align16(size);
    _wanted = std::max(_wanted, _used + need);
    if (_buffer != nullptr && _used + need <= _capacity) {
        void* p = _buffer + _used;
        _used += need;
        return p;
    }
    _used += need;  // counted, so the next build's buffer holds this one whole
    return dtAlloc(size, DT_ALLOC_TEMP);
}

void NavMeshData::TileBuildScratch::free(void* ptr) {
    const auto at = reinterpret_cast<uintptr_t>(ptr);
    const auto begin = reinterpret_cast<uintptr_t>(_buffer);
    // Only overflow allocations go on to dtFree; a slice is not an allocation of its own.
    if (_buffer != nullptr && at >= begin && at < begin + _capacity)
        return;  // the buffer starts over at the next build
    dtFree(ptr);
}

}  // namespace eng::nav
