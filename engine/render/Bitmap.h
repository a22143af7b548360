#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

// RGBA8 pixels, rows from the bottom up as the graphics API reads them (origin bottom-left).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    Color Pixel(int x, int y) const;
    // Writes a PNG file (top row first, as the format wants); false when the file cannot be written.
    bool WritePng(const std::string& path) const;
};

}  // namespace Engine
