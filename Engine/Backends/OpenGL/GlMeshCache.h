#pragma once
// GPU copies of meshes: one vertex array per Mesh, uploaded once per
// version() and released when the mesh is gone or has not been drawn for a
// while. Keyed by the Mesh's address; a weak reference tells a new mesh at a
// recycled address from the old one. Needs the renderer's current context.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Mesh;

struct GlMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    int indexCount = 0;
    uint32_t version = 0;
    int64_t lastUsedFrame = 0;
    std::weak_ptr<const Mesh> owner;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The GPU mesh for this mesh as it is now (uploaded when new or changed);
    // null for a mesh without triangles.
    GlMesh* Get(const std::shared_ptr<const Mesh>& mesh, int64_t frame);
    // Drops meshes that were freed or unused for more than keepFrames frames.
    void Collect(int64_t frame, int keepFrames);
    void Clear();

    int size() const { return static_cast<int>(_meshes.size()); }
    // Uploads so far (new meshes and new versions).
    int64_t uploads() const { return _uploads; }

private:
    void Upload(const Mesh& mesh, GlMesh& gpu);
    static void Release(GlMesh& gpu);

    std::unordered_map<const Mesh*, GlMesh> _meshes;
    std::vector<float> _scratch;
    int64_t _uploads = 0;
};

}  // namespace eng
