#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Texture;

// Triangles with normals and texture coordinates. Call MarkChanged after editing so that the GPU
// copy and the bounds follow.
class Mesh {
public:
    Mesh() = default;
    // Each mesh owns its GL buffers.
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    // Optional, per vertex and linear: a colour the material's base colour is multiplied by (white
    // when missing) and a glow added on top (none when missing). Models carry their materials here.
    std::vector<Vector4> colors;
    std::vector<Vector3> emission;
    std::vector<uint32_t> indices;
    // Drawn when the renderer's material has no main texture of its own.
    std::shared_ptr<Texture> texture;

    void MarkChanged();
    void RecalculateNormals();
    // Bounding sphere in the mesh's own space.
    Vector3 BoundsCenter() const { return _center; }
    float BoundsRadius() const { return _radius; }

    // The GL vertex array for the current context, made or refreshed on use.
    unsigned GpuVertexArray() const;
    int IndexCount() const { return static_cast<int>(indices.size()); }

private:
    Vector3 _center{0};
    float _radius = 0;
    uint64_t _version = 1;
    mutable uint64_t _gpuVersion = 0;
    mutable uint64_t _gpuSerial = 0;
    mutable unsigned _vao = 0, _vbo = 0, _ibo = 0;
    mutable int64_t _gpuBytes = 0;
};

}  // namespace Engine
