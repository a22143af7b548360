#include "engine/device/DesktopLoop.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

namespace {
constexpr int BackgroundFrameRate = 10;
}  // namespace

int DesktopLoop::Run(World& world, const LoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    RenderSystem& render = world.GetSystem<RenderSystem>();
    if (!options.screenshot.empty()) {
        std::error_code error;
        // The picture replaces a file of that name; a folder there is the user's and stays.
        if (std::filesystem::is_directory(options.screenshot, error)) {
            Log::Error("screenshot: " + options.screenshot + " is a folder, not a file name");
            return 1;
        }
        if (!render.IsOpen()) {
            Log::Error("screenshot: no drawing surface is open");
            return 1;
        }
        std::filesystem::remove(options.screenshot, error);
    }
    Application::ClearQuit();
    Clock::time_point last = Clock::now();
    Clock::time_point due = last;
    for (int frame = 1; options.frames <= 0 || frame <= options.frames; ++frame) {
        bool lastFrame = frame == options.frames || Input::QuitRequested() || Application::QuitRequested();
        if (!options.screenshot.empty() && lastFrame) render.RequestScreenshot(options.screenshot);
        Clock::time_point now = Clock::now();
        float dt = options.frameSeconds            ? options.frameSeconds()
                   : options.fixedFrameSeconds > 0 ? options.fixedFrameSeconds
                                                   : std::chrono::duration<float>(now - last).count();
        last = now;
        // A phone stops the game while it is away; a minimised window holds its clocks the same way, so
        // that nothing (a revive's countdown, an enemy's strike) goes on without the player.
        if (Input::InBackground()) dt = 0;
        world.Step(dt);
        if (lastFrame) break;
        if (options.fixedFrameSeconds <= 0) {
            int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
            // Nothing is drawn in the background: a slow pace keeps the events coming.
            if (Input::InBackground()) fps = BackgroundFrameRate;
            due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            // After a long stall, start pacing afresh instead of racing to catch up.
            if (due < Clock::now()) due = Clock::now();
            std::this_thread::sleep_until(due);
        }
    }
    if (!options.screenshot.empty() && !std::filesystem::exists(options.screenshot)) {
        Log::Error("screenshot: " + options.screenshot + " was not written");
        return 1;
    }
    return 0;
}

}  // namespace Engine
