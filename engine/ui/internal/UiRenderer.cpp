/*
 * Draws a frame's mesh in one pass: Render uploads all vertices together, then walks the batches,
 * binds the texture that TextureFor returns and draws that batch's vertex range. Textures are
 * cached by image id. The frame counter stamps each use, and the end of Render erases the entries
 * whose stamp has grown too old.
 */
#include "engine/ui/internal/UiRenderer.h"

#include <cstddef>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/OverlayPass.h"

namespace Engine {

namespace {

// Positions run from 0 to uScreen and map to clip space without a flip, so y grows upward: on a
// screen 1080 wide, x = 540 becomes 540 / 1080 * 2 - 1 = 0.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Pictures unused for this many frames give their texture back.
constexpr uint64_t kIdleFrames = 300;

// Pictures are drawn as they were painted, without repeating at their edges.
std::unique_ptr<Texture> PictureTexture(int width, int height, const uint8_t* rgba) {
    // The cast comes first so that the byte count, four per pixel, is computed in size_t and not
    // in int.
    auto texture = std::make_unique<Texture>(
        width, height, std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(width) * height * 4));
    texture->srgb = false;
    texture->wrapMode = TextureWrapMode::Clamp;
    return texture;
}

}  // namespace

// The locations 0, 1 and 2 must match the layout lines of kVertexShader. The sampler is set once
// because a program keeps its uniforms; its 0 is the unit Render binds to.
UiRenderer::UiRenderer()
    : _serial(GraphicsDevice::ContextSerial()),
      _program("interface", kVertexShader, kFragmentShader),
      _vertices(sizeof(UiVertex), {{0, 2, offsetof(UiVertex, position)},
                                   {1, 2, offsetof(UiVertex, uv)},
                                   {2, 4, offsetof(UiVertex, color)}}),
      _white(1, 1, {255, 255, 255, 255}) {
    _white.srgb = false;
    _white.wrapMode = TextureWrapMode::Clamp;
    _program.Use();
    _program.Set("uTexture", 0);
}

const Texture& UiRenderer::TextureFor(const PixelImage* image) {
    // White multiplies to the plain vertex colour, so untextured shapes use the same shader.
    if (!image || image->Empty()) return _white;
    // A first use inserts an entry with a null texture, which triggers the upload below.
    Picture& picture = _pictures[image->Id()];
    if (!picture.texture) {
        picture.texture = PictureTexture(image->Width(), image->Height(), image->Data());
        // The picture itself stays with its owner; the GL copy is all this renderer needs.
        picture.texture->ReleasePixels();
    }
    picture.lastUsed = _frame;
    return *picture.texture;
}

void UiRenderer::Render(const UiMesh& mesh, int width, int height) {
    // Counts empty frames too, so that unused pictures age even when nothing is drawn.
    ++_frame;
    if (!mesh.Vertices().empty() && width > 0 && height > 0) {
        OverlayPass pass(width, height);
        _program.Use();
        _program.Set("uScreen", Vector2(static_cast<float>(width), static_cast<float>(height)));
        _vertices.Upload(mesh.Vertices().data(), mesh.Vertices().size());
        for (const UiMesh::Batch& batch : mesh.Batches()) {
            TextureFor(batch.image).Bind(0);
            _vertices.DrawTriangles(batch.first, batch.count);
        }
    }
    // A picture last used in frame 10 survives frame 310 and goes in frame 311.
    std::erase_if(_pictures, [&](const auto& entry) { return _frame - entry.second.lastUsed > kIdleFrames; });
}

}  // namespace Engine
