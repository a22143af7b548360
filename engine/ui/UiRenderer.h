#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/ui/UiMesh.h"

namespace Engine {

// Draws the interface's triangles with OpenGL ES 3.0 into the current context, one draw call per
// run of triangles that share a picture. Pictures are uploaded once and dropped when unused for
// a while.
class UiRenderer {
public:
    // The current GL context, or null when there is none.
    static void* CurrentContext();

    explicit UiRenderer(void* context);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void* Context() const { return _context; }
    // Forgets the GL objects without deleting them: their context is gone.
    void Abandon();
    void Render(const UiMesh& mesh, int width, int height);

private:
    struct Texture {
        unsigned int name = 0;
        uint64_t lastUsed = 0;
    };
    unsigned int TextureFor(const PixelImage* image);
    void Release();

    void* _context;
    unsigned int _program = 0;
    unsigned int _vao = 0;
    unsigned int _vbo = 0;
    unsigned int _white = 0;
    int _screenLocation = -1;
    std::unordered_map<uint64_t, Texture> _textures;
    uint64_t _frame = 0;
};

}  // namespace Engine
