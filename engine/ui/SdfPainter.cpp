/*
 * Accumulates shapes in a float buffer of premultiplied colours and turns it into bytes at the
 * end. Both Fill overloads and Stamp go through Blend, which lays a colour over what is already
 * there, so the order of calls is the stacking order. Finish leaves the buffer as it is, so
 * painting can go on afterwards.
 */
#include "engine/ui/SdfPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

SdfPainter::SdfPainter(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, Vector4(0)) {}

void SdfPainter::Blend(int x, int y, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    // There is no bounds check here: Fill and Stamp keep x and y inside the picture.
    Vector4& d = _pixels[static_cast<size_t>(y) * _width + x];
    d = Vector4(c.r * a, c.g * a, c.b * a, a) + d * (1 - a);
}

void SdfPainter::Fill(const Shape& shape, const Paint& paint, float softness) {
    // Distances change by at most one pixel per pixel, so one sample at a block's centre tells
    // whether the whole block is outside the edge, inside it, or needs every pixel.
    constexpr int kBlock = 8;
    // Half the diagonal of an 8 pixel block is about 5.66, so with softness 1 a centre sample
    // beyond 6.66 settles the whole block. A shape whose distance changes faster than one per
    // pixel could have edge pixels skipped.
    const float reach = kBlock * 0.7072f + softness;
    for (int by = 0; by < _height; by += kBlock) {
        for (int bx = 0; bx < _width; bx += kBlock) {
            float centre = shape(Vector2(bx + kBlock * 0.5f, by + kBlock * 0.5f));
            if (centre > reach) continue;
            bool inside = centre < -reach;
            for (int y = by; y < std::min(by + kBlock, _height); ++y) {
                for (int x = bx; x < std::min(bx + kBlock, _width); ++x) {
                    Vector2 p(x + 0.5f, y + 0.5f);
                    float coverage = 1;
                    if (!inside) {
                        // The edge line itself gets coverage 0.5, and the ramp spans softness / 2
                        // on each side. Softness is the divisor, so it must be above zero.
                        coverage = std::clamp(0.5f - shape(p) / softness, 0.0f, 1.0f);
                        if (softness > 1) coverage = Math::SmoothStep01(coverage);
                    }
                    if (coverage > 0) Blend(x, y, paint(p), coverage);
                }
            }
        }
    }
}

void SdfPainter::Fill(const Shape& shape, Color color, float softness) {
    Fill(
        shape, [color](Vector2) { return color; }, softness);
}

void SdfPainter::Stamp(const PixelImage& image, Vector2 at, Color color) {
    int ox = static_cast<int>(std::lround(at.x)), oy = static_cast<int>(std::lround(at.y));
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= _width || ty >= _height) continue;
            // Of the stamped picture just the alpha counts; its colours are replaced by `color`.
            Blend(tx, ty, color, image.Pixel(x, y)[3] / 255.0f);
        }
    }
}

PixelImage SdfPainter::Finish() const {
    PixelImage image(_width, _height);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Vector4& s = _pixels[static_cast<size_t>(y) * _width + x];
            uint8_t* d = image.Pixel(x, y);
            for (int i = 0; i < 4; ++i)
                d[i] = static_cast<uint8_t>(std::lround(std::clamp(s[i], 0.0f, 1.0f) * 255));
        }
    }
    return image;
}

SdfPainter::Paint SdfPainter::VerticalGradient(Color topColor, Color bottomColor, float bottom, float top) {
    // With bottom 10 and top 30, row 15 gives 0.25, a quarter of the way from bottomColor.
    return [=](Vector2 p) { return Color::Lerp(bottomColor, topColor, (p.y - bottom) / (top - bottom)); };
}

SdfPainter::Paint SdfPainter::RadialGradient(Color innerColor, Color outerColor, Vector2 center, float from,
                                             float to) {
    return [=](Vector2 p) {
        return Color::Lerp(innerColor, outerColor, (glm::length(p - center) - from) / (to - from));
    };
}

}  // namespace Engine
