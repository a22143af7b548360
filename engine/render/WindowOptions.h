#pragma once

#include <string>

namespace Engine {

// The window asked for; whether it is a window, an off-screen surface or none is the world's choice
// (WorldConfig).
struct WindowOptions {
    std::string title = "Quellmark";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
};

}  // namespace Engine
