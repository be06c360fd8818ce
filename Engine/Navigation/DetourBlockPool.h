#pragma once
// Detour's memory (internal to Engine/Navigation). Every Detour allocation comes from blocks that are
// kept when freed and handed out again, one free list per power-of-two size, so rebuilding tiles while
// obstacles come and go takes nothing new from the system once the first rebuilds have run (the tile
// cache's scratch memory, NavMeshData::TileBuildScratch, is one buffer from it, reused by every build).
#include <cstddef>

namespace eng::nav {

// Routes dtAlloc and dtFree through the block pool (idempotent). Called before Detour allocates
// anything, as a block freed to the pool must have come from it.
void UseDetourBlockPool();

// Blocks the pool has taken from the system since the program started, and the bytes it holds.
struct DetourPoolStats {
    long long systemAllocations = 0;
    size_t bytesHeld = 0;
};
DetourPoolStats DetourBlockPoolStats();

}  // namespace eng::nav
