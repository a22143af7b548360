/*
 * Owns the link between a world and its drawing surface: opening, drawing, presenting, capturing
 * and rebuilding after context loss. The scene renderer's existence is the open flag, and the
 * frame methods do nothing without it. In a frame, Draw renders and records statistics, then
 * Present takes copies and swaps.
 */
#include "engine/render/RenderSystem.h"

#include <GLES3/gl3.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/internal/SceneRenderer.h"

namespace Engine {

RenderSystem::RenderSystem(World& world) : _world(world) {}

RenderSystem::~RenderSystem() {
    Close();
}

bool RenderSystem::Open(const WindowOptions& options) {
    // Opening again first closes the old surface, so Open may be called repeatedly.
    Close();
    SurfaceBackend surface = _world.Config().surface;
    if (surface == SurfaceBackend::None) return false;
    std::string error;
    if (!GraphicsDevice::Open(options, surface, error)) {
        Log::Error("graphics: " + error);
        return false;
    }
    _renderer = std::make_unique<SceneRenderer>(*this);
    return true;
}

void RenderSystem::Close() {
    if (!_renderer) return;
    // The renderer goes before the device, so that its destructor runs while the device is still
    // open.
    _renderer.reset();
    GraphicsDevice::Close();
}

void RenderSystem::RestoreContext() {
    if (!_renderer) return;
    _renderer.reset();
    std::string error;
    if (!GraphicsDevice::RestoreContext(error)) {
        Log::Error("graphics: " + error);
        // The renderer stays null here, so IsOpen turns false and another RestoreContext returns
        // at once; only Open can start drawing again.
        return;
    }
    _renderer = std::make_unique<SceneRenderer>(*this);
    Log::Info("graphics: context restored");
}

bool RenderSystem::IsOpen() const {
    return _renderer != nullptr;
}

void RenderSystem::Draw() {
    if (!_renderer || _suspended) return;
    int width = 0, height = 0;
    GraphicsDevice::DrawableSize(width, height);
    // A surface without area skips the frame and keeps the previous size and statistics.
    if (width <= 0 || height <= 0) return;
    Screen::SetSize(width, height);
    _stats = _renderer->Render(width, height);
}

void RenderSystem::Present() {
    if (!_renderer || _suspended) return;
    // Frames are copied before Swap, since the back buffer's contents are not dependable after it.
    if (_keepFrames) _lastFrame = Capture();
    if (!_screenshotPath.empty()) {
        // A frame captured for a screenshot alone is let go once written: it is a screenful of heap.
        if (_keepFrames ? _lastFrame.WritePng(_screenshotPath) : Capture().WritePng(_screenshotPath)) {
            Log::Info("screenshot: " + _screenshotPath);
        } else {
            Log::Error("screenshot: cannot write " + _screenshotPath);
        }
        // Cleared after a failed write too, so one request makes one attempt.
        _screenshotPath.clear();
    }
    GraphicsDevice::Swap();
}

void RenderSystem::RequestScreenshot(std::string path) {
    _screenshotPath = std::move(path);
}

Bitmap RenderSystem::Capture() const {
    Bitmap image;
    GraphicsDevice::DrawableSize(image.width, image.height);
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // The frame is opaque whatever the interface left in alpha.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace Engine
