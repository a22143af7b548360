#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

// The graphics device on an off-screen surface for tests that draw.
class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool Ok() const { return _open; }
    const std::string& Error() const { return _error; }
    void Clear(const Engine::Color& color);
    // RGBA rows from the bottom up.
    std::vector<uint8_t> ReadPixels() const;
    Engine::Color PixelAt(const std::vector<uint8_t>& pixels, int x, int y) const;
    bool WritePng(const std::string& path) const;

private:
    int _width;
    int _height;
    bool _open = false;
    std::string _error;
};
