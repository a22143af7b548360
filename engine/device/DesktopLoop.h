#pragma once

#include <functional>
#include <string>

namespace Engine {

class World;

struct LoopOptions {
    // Stop after this many frames; 0 runs until the window is closed or Application::Quit().
    int frames = 0;
    // Write the last frame to this PNG file.
    std::string screenshot;
    // Above 0: every frame advances the clock by exactly this much and is not paced (repeatable runs).
    float fixedFrameSeconds = 0;
    // When set, gives each frame's time in place of the clock, still paced (a replay's recorded times).
    std::function<float()> frameSeconds;
};

// Runs the world on the real clock, paced to Application::TargetFrameRate(). The window must be
// open already (RenderSystem::Open) for anything to be drawn.
class DesktopLoop {
public:
    // 0 when the run ended normally; 1 when a screenshot was asked for and could not be written.
    static int Run(World& world, const LoopOptions& options = {});
};

}  // namespace Engine
