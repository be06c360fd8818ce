/*
 * Packs a mesh's vertex data into one interleaved buffer, adds an index buffer and keeps both
 * under a vertex array in a map entry for that mesh. Get uploads when the entry is new or stale
 * and stamps it with the frame number; Collect compares that stamp with the frame it is given, so
 * both need the same counter. Release deletes the GL objects for Collect and Clear.
 */
#include "Engine/Backends/OpenGL/GlMeshCache.h"

#include "Engine/Backends/Frontend/GlApi.h"

#include "Engine/Rendering/Mesh.h"

namespace eng {

GlMeshCache::~GlMeshCache() {
    Clear();
}

// The pointer leads into the map: it survives later insertions, but not the Collect or Clear that
// erases its entry.
GlMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh, int64_t frame) {
    if (!mesh || mesh->triangleCount() == 0 || mesh->vertexCount() == 0) return nullptr;
    auto it = _meshes.find(mesh.get());
    if (it == _meshes.end()) it = _meshes.emplace(mesh.get(), GlMesh{}).first;
    GlMesh& gpu = it->second;
    // An expired owner means the address now belongs to another mesh.
    if (gpu.vao == 0 || gpu.version != mesh->version() || gpu.owner.expired()) {
        Upload(*mesh, gpu);
        gpu.owner = mesh;
    }
    gpu.lastUsedFrame = frame;
    return &gpu;
}

void GlMeshCache::Upload(const Mesh& mesh, GlMesh& gpu) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& colors = mesh.colors();
    const size_t n = positions.size();
    // Ten floats per vertex: position at 0, normal at 3, colour at 6, so vertex 2 starts at float
    // 20. Missing normals become up and missing colours white.
    _scratch.resize(n * 10);
    for (size_t i = 0; i < n; ++i) {
        float* v = &_scratch[i * 10];
        v[0] = positions[i].x;
        v[1] = positions[i].y;
        v[2] = positions[i].z;
        const Vector3 nrm = i < normals.size() ? normals[i] : Vector3::up();
        v[3] = nrm.x;
        v[4] = nrm.y;
        v[5] = nrm.z;
        const Color c = i < colors.size() ? colors[i] : Color::white();
        v[6] = c.r;
        v[7] = c.g;
        v[8] = c.b;
        v[9] = c.a;
    }
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    // The vertex array records the attribute layout and the index buffer binding, so it has to
    // stay bound until both are set.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_scratch.size() * sizeof(float)), _scratch.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // Indices past the vertex array would read outside the buffer; such a mesh draws nothing.
    const auto& indices = mesh.indices();
    bool valid = true;
    for (uint32_t index : indices)
        if (index >= n) {
            valid = false;
            break;
        }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(valid ? indices.size() * sizeof(uint32_t) : 0),
                 valid ? indices.data() : nullptr, GL_STATIC_DRAW);
    glBindVertexArray(0);
    // Rounds down to whole triangles: 8 indices give 8 / 3 * 3 = 6. The version is stored for a
    // rejected mesh too, which keeps it from being uploaded again each frame.
    gpu.indexCount = valid ? static_cast<int>(indices.size() / 3 * 3) : 0;
    gpu.version = mesh.version();
    ++_uploads;
}

// With keepFrames 2, a mesh last used in frame 10 survives frame 12 and goes in frame 13.
void GlMeshCache::Collect(int64_t frame, int keepFrames) {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.owner.expired() || frame - it->second.lastUsedFrame > keepFrames) {
            Release(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Clear() {
    for (auto& [mesh, gpu] : _meshes)
        Release(gpu);
    _meshes.clear();
}

void GlMeshCache::Release(GlMesh& gpu) {
    if (gpu.vao != 0) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo != 0) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ibo != 0) glDeleteBuffers(1, &gpu.ibo);
    // The zeroed vao makes a later Get treat the entry as new.
    gpu = {};
}

}  // namespace eng
