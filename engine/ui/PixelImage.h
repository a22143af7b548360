#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

// RGBA8 pixels with premultiplied alpha, bottom row first (the way textures are sampled).
// Its id changes whenever the pixels do, so that drawing knows when to upload it again.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    uint64_t Id() const { return _id; }

    const uint8_t* Data() const { return _pixels.data(); }
    uint8_t* Data() { return _pixels.data(); }
    uint8_t* Pixel(int x, int y) { return &_pixels[(static_cast<size_t>(y) * _width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &_pixels[(static_cast<size_t>(y) * _width + x) * 4]; }
    // Straight colour of a pixel (alpha un-premultiplied); tests and recipes read it.
    Color ColorAt(int x, int y) const;

    // Call after writing pixels directly.
    void MarkChanged();

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    uint64_t _id = 0;
};

}  // namespace Engine
