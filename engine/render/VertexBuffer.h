#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// Interleaved float vertices refilled every frame (the interface's triangles), drawn as triangles.
// The GL objects belong to the context they were made in and are made again in a new one.
class VertexBuffer {
public:
    struct Attribute {
        unsigned slot;
        int floats;
        size_t offset;  // bytes into a vertex
    };

    VertexBuffer(size_t stride, std::vector<Attribute> attributes);
    ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    // Replaces the vertices with `count` of `stride` bytes each.
    void Upload(const void* vertices, size_t count);
    // Triangles from the vertices uploaded last, `count` vertices from `first`.
    void DrawTriangles(size_t first, size_t count) const;

private:
    void MakeForCurrentContext();

    size_t _stride;
    std::vector<Attribute> _attributes;
    unsigned _vao = 0;
    unsigned _vbo = 0;
    uint64_t _serial = 0;
};

}  // namespace Engine
