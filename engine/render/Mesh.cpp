/*
 * Keeps a mesh's bounds and its GPU copy in step with the arrays that callers edit. MarkChanged
 * raises the version; the next GpuVertexArray call compares that version and the context serial
 * with those of its last upload, and sends all the data again when either differs. The byte count
 * of the last upload is kept so that exactly that amount can be taken off GpuMemory later.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/GpuMemory.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/internal/VertexLayout.h"

namespace Engine {

void Mesh::MarkChanged() {
    ++_version;
    Vector3 lo(0), hi(0);
    if (!vertices.empty()) lo = hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // The centre is the middle of the bounding box, and the radius reaches the farthest vertex.
    // For (0,0,0) and (2,0,0) that gives (1,0,0) and 1; with no vertices both are zero.
    _center = (lo + hi) * 0.5f;
    _radius = 0;
    for (const Vector3& v : vertices) _radius = std::max(_radius, glm::length(v - _center));
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3& a = vertices[indices[i]];
        // Left at its full length, which is twice the triangle's area, so large triangles weigh
        // more in a shared vertex's normal.
        Vector3 n = glm::cross(vertices[indices[i + 1]] - a, vertices[indices[i + 2]] - a);
        for (int k = 0; k < 3; ++k) normals[indices[i + static_cast<size_t>(k)]] += n;
    }
    // A vertex that no triangle uses, or whose sum cancels out, gets the up vector, because a zero
    // vector has no direction to normalize.
    for (Vector3& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0);
}

Mesh::~Mesh() {
    GpuMemory::Add(GpuMemory::Kind::Mesh, -_gpuBytes);
    // Names from an earlier context mean nothing in the present one, where the same numbers may
    // belong to other objects.
    if (!_vao || _gpuSerial != GraphicsDevice::ContextSerial() || !GraphicsDevice::IsOpen()) return;
    glDeleteVertexArrays(1, &_vao);
    const unsigned buffers[] = {_vbo, _ibo};
    glDeleteBuffers(2, buffers);
}

unsigned Mesh::GpuVertexArray() const {
    uint64_t serial = GraphicsDevice::ContextSerial();
    if (_vao && _gpuSerial == serial && _gpuVersion == _version) return _vao;
    if (_gpuSerial != serial) _vao = _vbo = _ibo = 0;  // the old context took them with it
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ibo);
    }
    std::vector<float> data;
    constexpr int Floats = 15;
    data.reserve(vertices.size() * Floats);
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vector3 n = i < normals.size() ? normals[i] : Vector3(0, 1, 0);
        Vector2 t = i < uv.size() ? uv[i] : Vector2(0);
        Vector4 c = i < colors.size() ? colors[i] : Vector4(1);
        Vector3 e = i < emission.size() ? emission[i] : Vector3(0);
        data.insert(data.end(), {vertices[i].x, vertices[i].y, vertices[i].z, n.x, n.y, n.z, t.x, t.y, c.x,
                                 c.y, c.z, c.w, e.x, e.y, e.z});
    }
    // The old size comes off first, so that the peak does not count both copies.
    GpuMemory::Add(GpuMemory::Kind::Mesh, -_gpuBytes);
    _gpuBytes = static_cast<int64_t>(data.size() * sizeof(float) + indices.size() * sizeof(uint32_t));
    GpuMemory::Add(GpuMemory::Kind::Mesh, _gpuBytes);
    // Bound before the buffers because the vertex array records the index buffer and the attribute
    // pointers.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = Floats * sizeof(float);
    // Slot, float count and offset of each attribute in a vertex.
    const int attributes[][3] = {{VertexLayout::Position, 3, 0},
                                 {VertexLayout::Normal, 3, 3},
                                 {VertexLayout::Uv, 2, 6},
                                 {VertexLayout::VertexColor, 4, 8},
                                 {VertexLayout::VertexEmission, 3, 12}};
    for (const auto& [slot, count, offset] : attributes) {
        glEnableVertexAttribArray(static_cast<GLuint>(slot));
        glVertexAttribPointer(static_cast<GLuint>(slot), count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<size_t>(offset) * sizeof(float)));
    }
    glBindVertexArray(0);
    _gpuSerial = serial;
    _gpuVersion = _version;
    return _vao;
}

}  // namespace Engine
