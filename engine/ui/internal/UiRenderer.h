#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/GlProgram.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexBuffer.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

// Draws the interface's triangles through the render layer into the open graphics context, one
// draw call per run of triangles that share a picture. Pictures are uploaded once and dropped when
// unused for a while.
class UiRenderer {
public:
    // Made in the current context; a new context needs a new renderer.
    UiRenderer();

    uint64_t ContextSerial() const { return _serial; }
    void Render(const UiMesh& mesh, int width, int height);

private:
    struct Picture {
        std::unique_ptr<Texture> texture;
        uint64_t lastUsed = 0;
    };
    const Texture& TextureFor(const PixelImage* image);

    uint64_t _serial;
    GlProgram _program;
    VertexBuffer _vertices;
    Texture _white;
    std::unordered_map<uint64_t, Picture> _pictures;
    uint64_t _frame = 0;
};

}  // namespace Engine
