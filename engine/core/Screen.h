#pragma once

namespace Engine {

// Size of the drawing surface in pixels; the window (or the headless default) sets it.
class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static float Dpi() { return _dpi; }
    static void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }
    static void SetDpi(float dpi) { _dpi = dpi; }

private:
    static inline int _width = 540;
    static inline int _height = 960;
    static inline float _dpi = 160;
};

}  // namespace Engine
