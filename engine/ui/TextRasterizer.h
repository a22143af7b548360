#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/PixelImage.h"
#include "engine/ui/TextFont.h"

namespace Engine {

// What to rasterise: sizes in pixels; lines break at '\n' and, when `wrapWidth` > 0, between words.
struct TextRequest {
    std::string text;
    TextFont font = TextFont::Bold;
    int pixelSize = 32;
    int outline = 0;
    float wrapWidth = 0;
    float lineSpacing = 1;
    // Where shorter lines sit: 0 left, 0.5 centre, 1 right.
    float horizontalAlign = 0.5f;

    bool operator==(const TextRequest&) const = default;
};

// White glyph coverage, premultiplied. With an outline the picture holds two layers of `size`
// each: the fill in the lower one and the outline `outlineOffset` rows above it.
struct TextRaster {
    PixelImage image;
    Vector2 size{0};
    int outlineOffset = 0;
};

// Glyphs through SDL2_ttf; fonts are opened once per size.
class TextRasterizer {
public:
    // The size of the laid-out block in pixels (outline included).
    static Vector2 Measure(const TextRequest& request);
    static TextRaster Rasterize(const TextRequest& request);
};

}  // namespace Engine
