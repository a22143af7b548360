/*
 * Has the scene drawn into an off-screen target and turns that picture into the frame on the
 * screen. Begin sizes the targets and binds the one to draw into; the caller draws the scene, then
 * Finish resolves multisampling, builds bloom, composites and, if asked, runs FXAA. Begin must
 * come before Finish, which reads the sizes and targets it set. Targets are kept from frame to
 * frame and remade when the size, scale or sample count changes; those for bloom and FXAA wait for
 * a frame that uses them.
 */
#include "engine/render/internal/PostProcessor.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/GlProgram.h"
#include "engine/render/GpuMemory.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/internal/ShaderSources.h"

namespace Engine {

namespace {

constexpr int BloomLevels = 5;

// Packed floats: the range of half floats at half their size (no alpha, which the frame never reads).
GLenum HdrFormat() {
    // Without float targets the scene is held in eight bits a channel, which clamps it to 1.
    return GraphicsDevice::HasFloatTargets() ? GL_R11F_G11F_B10F : GL_RGBA8;
}

// Every buffer here, colour or depth with stencil, takes four bytes a pixel.
int64_t BufferBytes(int width, int height, int samples = 1) {
    return int64_t{width} * height * samples * 4;
}

}  // namespace

PostProcessor::PostProcessor()
    : _composite("composite", ShaderSources::FullscreenVertex, ShaderSources::CompositeFragment),
      _bloomProgram("bloom", ShaderSources::FullscreenVertex, ShaderSources::BloomFragment),
      _fxaa("fxaa", ShaderSources::FullscreenVertex, ShaderSources::FxaaFragment) {
    // The fullscreen draws read no vertex attributes, so they get an array object with none.
    glGenVertexArrays(1, &_emptyVao);
}

PostProcessor::~PostProcessor() {
    FreeTargets();
    glDeleteVertexArrays(1, &_emptyVao);
}

// Leaves the new framebuffer bound, which MakeTargets relies on to attach the depth buffer. Sizes
// are raised to 1 because GL refuses storage of size zero.
PostProcessor::Target PostProcessor::MakeTarget(int width, int height, unsigned format, bool linear) {
    Target t;
    t.width = std::max(1, width);
    t.height = std::max(1, height);
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, t.width, t.height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    t.bytes = BufferBytes(t.width, t.height);
    GpuMemory::Add(GpuMemory::Kind::RenderTarget, t.bytes);
    return t;
}

// Resets the target to zeros, so that a zero fbo means not made and its bytes cannot be taken off
// the count twice.
void PostProcessor::FreeTarget(Target& t) {
    GpuMemory::Add(GpuMemory::Kind::RenderTarget, -t.bytes);
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.texture);
    t = Target{};
}

void PostProcessor::MakeTargets() {
    _scene = MakeTarget(_sceneW, _sceneH, HdrFormat(), true);
    _renderbufferBytes = 0;
    // Multisampled, the scene is drawn with the multisample depth and only its colour is resolved here.
    if (_samples == 1) {
        glGenRenderbuffers(1, &_sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _sceneW, _sceneH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
        _renderbufferBytes = BufferBytes(_sceneW, _sceneH);
    } else {
        glGenFramebuffers(1, &_msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _msaaFbo);
        glGenRenderbuffers(1, &_msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _msaaColor);
        // The same format as the scene texture, since a multisample resolve needs matching
        // formats.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, HdrFormat(), _sceneW, _sceneH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColor);
        glGenRenderbuffers(1, &_msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, _msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, _sceneW, _sceneH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _msaaDepth);
        // Colour and depth both store every sample: 405 by 720 at 4 samples is 2 * 4,665,600
        // bytes.
        _renderbufferBytes = 2 * BufferBytes(_sceneW, _sceneH, _samples);
    }
    GpuMemory::Add(GpuMemory::Kind::RenderTarget, _renderbufferBytes);
}

// Each level is half the one before, starting from half the scene: 405 by 720 gives 202x360,
// 101x180, 50x90, 25x45 and 12x22.
void PostProcessor::MakeBloomTargets() {
    int w = _sceneW, h = _sceneH;
    for (int i = 0; i < BloomLevels; ++i) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        _bloom.push_back(MakeTarget(w, h, HdrFormat(), true));
    }
}

void PostProcessor::FreeTargets() {
    if (!_scene.fbo) return;
    FreeTarget(_scene);
    if (_sceneDepth) glDeleteRenderbuffers(1, &_sceneDepth);
    _sceneDepth = 0;
    GpuMemory::Add(GpuMemory::Kind::RenderTarget, -_renderbufferBytes);
    _renderbufferBytes = 0;
    if (_msaaFbo) {
        glDeleteFramebuffers(1, &_msaaFbo);
        glDeleteRenderbuffers(1, &_msaaColor);
        glDeleteRenderbuffers(1, &_msaaDepth);
        _msaaFbo = _msaaColor = _msaaDepth = 0;
    }
    for (Target& t : _bloom) FreeTarget(t);
    _bloom.clear();
    if (_ldr.fbo) FreeTarget(_ldr);
}

void PostProcessor::Begin(int width, int height, float scale, int msaaSamples) {
    // Clamped before the comparison below: a request for 3 is stored as 2, and comparing the raw 3
    // with it would remake the targets every frame. The sample count is clamped first for the same
    // reason.
    scale = std::clamp(scale, 0.25f, 2.0f);
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    int samples = std::clamp(msaaSamples, 1, std::max(1, maxSamples));
    if (width != _width || height != _height || scale != _scale || samples != _samples || !_scene.fbo) {
        FreeTargets();
        _width = width;
        _height = height;
        _scale = scale;
        _samples = samples;
        // Rounded to the nearest pixel: 540 by 960 at 0.75 is 405 by 720.
        _sceneW = std::max(1, static_cast<int>(static_cast<float>(width) * scale + 0.5f));
        _sceneH = std::max(1, static_cast<int>(static_cast<float>(height) * scale + 0.5f));
        MakeTargets();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _msaaFbo ? _msaaFbo : _scene.fbo);
    glViewport(0, 0, _sceneW, _sceneH);
}

void PostProcessor::DrawFullscreen() {
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

int PostProcessor::Finish(const Settings& s) {
    int draws = 0;
    if (_msaaFbo) {
        // Averages the samples into the scene texture, which the later passes can read. Both
        // rectangles are the same size because a multisample resolve cannot scale.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _scene.fbo);
        glBlitFramebuffer(0, 0, _sceneW, _sceneH, 0, 0, _sceneW, _sceneH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // The fullscreen passes must replace every pixel, so whatever the scene left on that could
    // reject or mix them goes off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_emptyVao);
    glActiveTexture(GL_TEXTURE0);

    bool bloom = s.postProcessing && s.bloomIntensity > 0;
    if (bloom) {
        if (_bloom.empty()) MakeBloomTargets();
        GlProgram& program = _bloomProgram.Get();
        program.Use();
        program.Set("uSource", 0);
        program.Set("uThreshold", s.bloomThreshold);
        // 0 keeps what is bright, 1 halves, 2 doubles (the shader's passes).
        auto pass = [&](int kind, const Target& from, const Target& to) {
            // The viewport follows the target and the texel size follows the source, as the two
            // differ in size.
            glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
            glViewport(0, 0, to.width, to.height);
            program.Set("uPass", kind);
            program.Set("uTexel", Vector2(1.0f / static_cast<float>(from.width),
                                          1.0f / static_cast<float>(from.height)));
            glBindTexture(GL_TEXTURE_2D, from.texture);
            DrawFullscreen();
            ++draws;
        };
        // With five levels this makes 1 bright pass, 4 halvings and 4 doublings, 9 draws in all.
        pass(0, _scene, _bloom[0]);
        for (size_t i = 1; i < _bloom.size(); ++i) pass(1, _bloom[i - 1], _bloom[i]);
        // On the way up each level is added to the next larger one instead of replacing it, so
        // _bloom[0] ends with the contributions of all five.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        for (size_t i = _bloom.size() - 1; i > 0; --i) pass(2, _bloom[i], _bloom[i - 1]);
        glDisable(GL_BLEND);
    }

    // Made before the binds below, because MakeTarget changes the bound framebuffer and texture.
    // It has the screen's size, not the scene's: the composite undoes the render scale.
    if (s.fxaa && !_ldr.fbo) _ldr = MakeTarget(_width, _height, GL_RGBA8, true);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fxaa ? _ldr.fbo : 0);
    glViewport(0, 0, _width, _height);
    GlProgram& composite = _composite;
    composite.Use();
    composite.Set("uScene", 0);
    composite.Set("uBloom", 1);
    composite.Set("uBloomIntensity", bloom ? s.bloomIntensity : 0.0f);
    // With post-processing off, bloom, tone mapping and vignette are zeroed but the composite
    // still runs, as it carries the scene to the screen. FXAA has its own switch.
    composite.Set("uToneMapping", s.postProcessing && s.toneMapping ? 1.0f : 0.0f);
    composite.Set("uVignette", s.postProcessing ? s.vignette : 0.0f);
    glBindTexture(GL_TEXTURE_2D, _scene.texture);
    glActiveTexture(GL_TEXTURE1);
    // Without bloom the composite reads no bloom; the scene stands in so that the sampler is complete.
    glBindTexture(GL_TEXTURE_2D, bloom ? _bloom[0].texture : _scene.texture);
    glActiveTexture(GL_TEXTURE0);
    DrawFullscreen();
    ++draws;

    if (s.fxaa) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GlProgram& fxaa = _fxaa.Get();
        fxaa.Use();
        fxaa.Set("uSource", 0);
        fxaa.Set("uTexel", Vector2(1.0f / static_cast<float>(_width), 1.0f / static_cast<float>(_height)));
        fxaa.Set("uSpanMax", s.fxaaSpan);
        glBindTexture(GL_TEXTURE_2D, _ldr.texture);
        DrawFullscreen();
        ++draws;
    }
    // glClear obeys the depth mask, and the next frame's shadow pass clears its map before it sets
    // the mask itself.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    return draws;
}

}  // namespace Engine
