/*
 * Streams vertices into one GL buffer and draws ranges of them as triangles. Upload makes the GL
 * objects on first use or after a change of context, then replaces the whole store. DrawTriangles
 * reads what Upload last left, so an Upload must come first in each context.
 */
#include "engine/render/VertexBuffer.h"

#include <GLES3/gl3.h>

#include "engine/render/GraphicsDevice.h"

namespace Engine {

VertexBuffer::VertexBuffer(size_t stride, std::vector<Attribute> attributes)
    : _stride(stride), _attributes(std::move(attributes)) {}

VertexBuffer::~VertexBuffer() {
    // Objects of a context that is gone went with it.
    if (!_vao || !GraphicsDevice::IsOpen() || _serial != GraphicsDevice::ContextSerial()) return;
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

// Leaves both objects bound, as Upload fills the buffer straight after. Old handles are simply
// overwritten, since their objects went with their context.
void VertexBuffer::MakeForCurrentContext() {
    _serial = GraphicsDevice::ContextSerial();
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    for (const Attribute& a : _attributes) {
        glEnableVertexAttribArray(a.slot);
        glVertexAttribPointer(a.slot, a.floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(_stride),
                              reinterpret_cast<void*>(a.offset));
    }
}

void VertexBuffer::Upload(const void* vertices, size_t count) {
    if (!_vao || _serial != GraphicsDevice::ContextSerial()) {
        MakeForCurrentContext();
    } else {
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * _stride), vertices, GL_STREAM_DRAW);
}

void VertexBuffer::DrawTriangles(size_t first, size_t count) const {
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

}  // namespace Engine
