#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/internal/LazyProgram.h"

namespace Engine {

// The frame's render targets and the passes after the scene: multisample resolve, bloom, tone
// mapping and vignette, FXAA, and the scaled image put on the screen.
class PostProcessor {
public:
    struct Settings {
        bool postProcessing = true;
        float bloomIntensity = 0;
        float bloomThreshold = 1;
        float vignette = 0;
        bool toneMapping = true;
        bool fxaa = false;
        float fxaaSpan = 8;
    };

    PostProcessor();
    ~PostProcessor();

    // Makes the targets fit and binds the scene target; the scene is drawn at `scale` times the screen size.
    void Begin(int width, int height, float scale, int msaaSamples);
    // Puts the finished frame on the default framebuffer; returns the draw calls it made.
    int Finish(const Settings& settings);

    int SceneWidth() const { return _sceneW; }
    int SceneHeight() const { return _sceneH; }

private:
    struct Target {
        unsigned fbo = 0, texture = 0;
        int width = 0, height = 0;
        int64_t bytes = 0;
    };
    void MakeTargets();
    void FreeTargets();
    // Made on the first frame that needs them: a quality level without bloom or FXAA never pays.
    void MakeBloomTargets();
    static Target MakeTarget(int width, int height, unsigned format, bool linear);
    static void FreeTarget(Target& t);
    void DrawFullscreen();

    GlProgram _composite;
    LazyProgram _bloomProgram, _fxaa;
    unsigned _emptyVao = 0;
    int _width = 0, _height = 0, _sceneW = 0, _sceneH = 0, _samples = 0;
    float _scale = 1;
    Target _scene;
    unsigned _sceneDepth = 0;
    unsigned _msaaFbo = 0, _msaaColor = 0, _msaaDepth = 0;
    // Bytes of the depth and multisample buffers, counted with the render targets.
    int64_t _renderbufferBytes = 0;
    std::vector<Target> _bloom;
    Target _ldr;
};

}  // namespace Engine
