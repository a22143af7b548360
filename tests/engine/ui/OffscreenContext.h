#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

// A hidden GL ES 3.0 window for tests that draw; without a display SDL's offscreen driver serves.
class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool Ok() const { return _context != nullptr; }
    const std::string& Error() const { return _error; }
    void Clear(const Engine::Color& color);
    // RGBA rows from the bottom up.
    std::vector<uint8_t> ReadPixels() const;
    Engine::Color PixelAt(const std::vector<uint8_t>& pixels, int x, int y) const;
    bool WritePng(const std::string& path) const;

private:
    int _width;
    int _height;
    void* _window = nullptr;
    void* _context = nullptr;
    std::string _error;
};
