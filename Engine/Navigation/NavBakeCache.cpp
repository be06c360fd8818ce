/*
 * Turns the compressed layers of a tile cache into one flat file and back. The layout is a tag,
 * the input hash, a tile count, a size and raw bytes for each tile, and last a checksum of
 * everything before it. Save and Load must agree on this order and on the field widths, as nothing
 * in the file describes them. Numbers are stored in the machine's own byte order.
 */
#include "Engine/Navigation/NavBakeCache.h"

#include <DetourAlloc.h>
#include <DetourTileCache.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "Engine/Navigation/NavMeshData.h"

namespace eng::nav {

namespace {

constexpr char kMagic[8] = {'W', 'C', 'N', 'A', 'V', 'C', '0', '1'};
constexpr uint32_t kMaxTileBytes = 16u << 20;

template <class T>
void Put(std::vector<unsigned char>& out, const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// Reads a T at `at` when it fits, moving on past it.
template <class T>
bool Take(const std::vector<unsigned char>& in, size_t& at, T& value) {
    // Subtracting avoids an overflow in the sum, but needs at to be no more than in.size() on
    // entry. On false, neither at nor value has changed.
    if (in.size() - at < sizeof(T)) return false;
    std::memcpy(&value, in.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

}  // namespace

// Each byte is xored in before the multiply. Mixing two pieces in turn gives the same result as
// mixing them joined, and a size of 0 returns h unchanged.
uint64_t NavBakeCache::Mix(uint64_t h, const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::string NavBakeCache::PathFor(const std::string& folder, uint64_t hash) {
    return (std::filesystem::path(folder) / fmt::format("navmesh-{:016x}.cache", hash)).string();
}

bool NavBakeCache::Load(const std::string& path, uint64_t hash, NavMeshData& data) {
    std::ifstream file(path, std::ios::binary);
    if (!file || data.cache == nullptr) return false;
    const std::vector<unsigned char> in((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
    // The shortest file, one with no tiles, is 8 + 2 * 8 + 4 = 28 bytes. This test also keeps the
    // checksum's offset below from wrapping.
    if (in.size() < sizeof(kMagic) + 2 * sizeof(uint64_t) + sizeof(uint32_t) ||
        std::memcmp(in.data(), kMagic, sizeof(kMagic)) != 0)
        return false;
    uint64_t sum = 0;
    std::memcpy(&sum, in.data() + in.size() - sizeof(sum), sizeof(sum));
    if (Mix(kSeed, in.data(), in.size() - sizeof(sum)) != sum) return false;
    size_t at = sizeof(kMagic);
    uint64_t storedHash = 0;
    uint32_t tiles = 0;
    if (!Take(in, at, storedHash) || storedHash != hash || !Take(in, at, tiles)) return false;
    const size_t end = in.size() - sizeof(sum);
    // Checked whole before the cache takes any of it, so a bad file leaves the cache as it was.
    std::vector<std::pair<size_t, uint32_t>> blobs;
    for (uint32_t i = 0; i < tiles; ++i) {
        uint32_t size = 0;
        if (!Take(in, at, size) || size == 0 || size > kMaxTileBytes || end - at < size ||
            size < sizeof(dtTileCacheLayerHeader))
            return false;
        dtTileCacheLayerHeader header{};
        std::memcpy(&header, in.data() + at, sizeof(header));
        if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION) return false;
        blobs.emplace_back(at, size);
        at += size;
    }
    // The tiles must end exactly where the checksum starts: with none, at is 8 + 8 + 4 = 20 and
    // end is 28 - 8 = 20.
    if (at != end) return false;
    for (const auto& [offset, size] : blobs) {
        auto* bytes = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (bytes == nullptr) return false;
        std::memcpy(bytes, in.data() + offset, size);
        // With this flag the cache frees the bytes itself once it has accepted the tile; after a
        // refusal they still belong to this function.
        if (dtStatusFailed(
                data.cache->addTile(bytes, static_cast<int>(size), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(bytes);
            return false;
        }
    }
    return true;
}

bool NavBakeCache::Save(const std::string& path, uint64_t hash, const NavMeshData& data) {
    if (data.cache == nullptr) return false;
    std::vector<unsigned char> out(kMagic, kMagic + sizeof(kMagic));
    Put(out, hash);
    const dtTileCache& cache = *data.cache;
    uint32_t tiles = 0;
    // Slots can be empty, so those with data are counted first. The loop below must skip the same
    // ones, or Load will reject the file.
    for (int i = 0; i < cache.getTileCount(); ++i)
        tiles += cache.getTile(i)->data != nullptr ? 1 : 0;
    Put(out, tiles);
    for (int i = 0; i < cache.getTileCount(); ++i) {
        const dtCompressedTile* tile = cache.getTile(i);
        if (tile->data == nullptr) continue;
        Put(out, static_cast<uint32_t>(tile->dataSize));
        out.insert(out.end(), tile->data, tile->data + tile->dataSize);
    }
    // The sum is worked out before Put appends it, so it covers everything but itself, as Load
    // expects.
    Put(out, Mix(kSeed, out.data(), out.size()));
    // Another game may be writing the same file: each writes its own and renames it over.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Kept beside the target so that the rename stays within one file system.
    const std::string temp = fmt::format("{}.{}.tmp", path, static_cast<long>(getpid()));
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        if (!file) {
            file.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace eng::nav
