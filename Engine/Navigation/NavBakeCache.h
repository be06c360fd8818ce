#pragma once
// The tile layers of a bake kept in a file (internal to Engine/Navigation), so a machine bakes a level
// once: the file is named by a hash of everything the bake read (settings and geometry), and holds a
// checksum of its contents. A file that is missing, damaged or of other inputs is not used.
#include <cstdint>
#include <string>

namespace eng::nav {

class NavMeshData;

class NavBakeCache {
public:
    // The file for a bake of inputs `hash` in folder.
    static std::string PathFor(const std::string& folder, uint64_t hash);
    // Puts the layers of the file into data's (empty) cache; false, with the cache left empty, when
    // the file cannot be used.
    static bool Load(const std::string& path, uint64_t hash, NavMeshData& data);
    // Writes data's layers (replacing the file whole, never leaving half of one); false on failure.
    static bool Save(const std::string& path, uint64_t hash, const NavMeshData& data);
    // FNV-1a over bytes, continuing from `h`.
    static uint64_t Mix(uint64_t h, const void* bytes, size_t size);
    static constexpr uint64_t kSeed = 1469598103934665603ull;
};

}  // namespace eng::nav
