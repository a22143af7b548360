#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/SystemOrder.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/WindowOptions.h"

namespace Engine {

class Camera;
class Light;
class ParticleSystem;
class Renderer;
class SceneRenderer;
class World;

// Draws the 3D scene in Draw (cameras, lights, fog, sky, particles, post-processing) and shows the
// frame in Present. The interface draws after Draw into the same frame; screenshots and frame
// copies are taken in Present, so they include it. Without an open surface it draws nothing.
class RenderSystem final : public System {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    // Other systems draw the interface between this Draw and Present.
    int Order() const override { return SystemOrder::Render; }
    void Draw() override;
    void Present() override;

    // Opens the surface the world's configuration names; false when it names none or none can be had
    // (logged), and nothing is drawn.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const;
    // Nothing is drawn while suspended (the app is in the background and may have no surface).
    void SetSuspended(bool suspended) { _suspended = suspended; }
    bool Suspended() const { return _suspended; }
    // Builds every GL resource again in a new context, after the old one was lost.
    void RestoreContext();

    // Writes the next presented frame to a PNG file.
    void RequestScreenshot(std::string path);
    // Keeps a copy of every presented frame for ReadPixels (tests).
    void SetKeepFrames(bool keep) { _keepFrames = keep; }
    // The last frame kept; rows from the bottom up.
    const Bitmap& ReadPixels() const { return _lastFrame; }
    const FrameStats& Stats() const { return _stats; }

    RenderEnvironment& Environment() { return _environment; }
    const std::shared_ptr<RenderPipelineAsset>& Pipeline() const { return _pipeline; }
    void SetPipeline(std::shared_ptr<RenderPipelineAsset> pipeline) { _pipeline = std::move(pipeline); }

    // What the components register while enabled.
    void Add(Renderer* renderer) { _renderers.push_back(renderer); }
    void Remove(Renderer* renderer) { std::erase(_renderers, renderer); }
    void Add(Camera* camera) { _cameras.push_back(camera); }
    void Remove(Camera* camera) { std::erase(_cameras, camera); }
    void Add(Light* light) { _lights.push_back(light); }
    void Remove(Light* light) { std::erase(_lights, light); }
    void Add(ParticleSystem* particles) { _particles.push_back(particles); }
    void Remove(ParticleSystem* particles) { std::erase(_particles, particles); }
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<Renderer*>& Renderers() const { return _renderers; }
    const std::vector<Light*>& Lights() const { return _lights; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles; }

private:
    Bitmap Capture() const;

    World& _world;
    std::unique_ptr<SceneRenderer> _renderer;
    RenderEnvironment _environment;
    std::shared_ptr<RenderPipelineAsset> _pipeline = RenderPipelineAsset::Medium();
    std::vector<Renderer*> _renderers;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    std::vector<ParticleSystem*> _particles;
    std::string _screenshotPath;
    bool _keepFrames = false;
    bool _suspended = false;
    Bitmap _lastFrame;
    FrameStats _stats;
};

}  // namespace Engine
