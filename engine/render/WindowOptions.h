#pragma once

#include <string>

namespace Engine {

// Where frames go: a desktop window, an off-screen surface (SDL's offscreen driver with EGL), or
// nowhere at all for headless logic runs.
enum class SurfaceMode { Window, Offscreen, Null };

struct WindowOptions {
    std::string title = "Quellmark";
    int width = 540;
    int height = 960;
    SurfaceMode mode = SurfaceMode::Window;
    bool resizable = true;
    bool vsync = true;
};

}  // namespace Engine
