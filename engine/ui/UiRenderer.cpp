/*
 * Turns a finished mesh into GL draw calls. The constructor builds the program, the vertex layout
 * and a white texture; Render then streams the vertices and draws batch by batch. Textures are
 * made on first use, keyed by image id and stamped with a frame counter, by which Render later
 * drops the idle ones. Construction, drawing and deletion all need the renderer's context to be
 * current on the calling thread.
 */
#include "engine/ui/UiRenderer.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstddef>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// The version directive has to be the very first line of the source, so it directly follows the
// opening bracket. Pixels map to clip space: x = 480 on a screen 1920 wide gives 0.25 * 2 - 1 =
// -0.5.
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

// A shader that fails to compile is logged but still returned; linking then fails as well and is
// logged by the constructor.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("Interface shader: ") + log);
    }
    return shader;
}

GLuint Upload(int width, int height, const uint8_t* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Has to come after level 0 is filled. The minifying filter reads the whole mipmap chain, and
    // a texture without one would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

}  // namespace

void* UiRenderer::CurrentContext() {
    return SDL_GL_GetCurrentContext();
}

UiRenderer::UiRenderer(void* context) : _context(context) {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (!linked) Log::Error("Interface shader program does not link");
    _screenLocation = glGetUniformLocation(_program, "uScreen");
    glUseProgram(_program);
    // glUniform1i writes to the program in use, hence glUseProgram before it. The 0 is the texture
    // unit that Render activates.
    glUniform1i(glGetUniformLocation(_program, "uTexture"), 0);

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    // Each glVertexAttribPointer call records the buffer bound at that moment in the vertex array,
    // so this binding must come first. The indices 0 to 2 match the locations in the vertex
    // shader.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    _white = Upload(1, 1, white);
}

UiRenderer::~UiRenderer() {
    // GL names mean something only within their own context; deleting them under another one could
    // destroy unrelated objects. After Abandon the context is null and nothing is deleted.
    if (_context && CurrentContext() == _context) Release();
}

void UiRenderer::Abandon() {
    _context = nullptr;
    _textures.clear();
}

void UiRenderer::Release() {
    for (auto& [id, texture] : _textures) glDeleteTextures(1, &texture.name);
    _textures.clear();
    glDeleteTextures(1, &_white);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
    glDeleteProgram(_program);
}

unsigned int UiRenderer::TextureFor(const PixelImage* image) {
    if (!image || image->Empty()) return _white;
    Texture& texture = _textures[image->Id()];
    // GL never hands out 0 as a texture name, so 0 marks an entry the map has just created. Later
    // calls with the same id reuse the texture without looking at the pixels again.
    if (!texture.name) texture.name = Upload(image->Width(), image->Height(), image->Data());
    texture.lastUsed = _frame;
    return texture.name;
}

void UiRenderer::Render(const UiMesh& mesh, int width, int height) {
    // Counted even when nothing is drawn, so that unused textures go on ageing.
    ++_frame;
    if (!mesh.Vertices().empty() && width > 0 && height > 0) {
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Blending for colours that already carry their alpha, as the mesh's vertices do;
        // GL_SRC_ALPHA here would apply it twice.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(_program);
        glUniform2f(_screenLocation, static_cast<float>(width), static_cast<float>(height));
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(UiVertex)),
                     mesh.Vertices().data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        for (const UiMesh::Batch& batch : mesh.Batches()) {
            glBindTexture(GL_TEXTURE_2D, TextureFor(batch.image));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
        }
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }
    std::erase_if(_textures, [&](auto& entry) {
        // A texture last used in frame 10 survives frame 310 (300 <= 300) and is deleted in frame
        // 311. Those drawn in this frame have a difference of 0.
        if (_frame - entry.second.lastUsed <= kIdleFrames) return false;
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

}  // namespace Engine
