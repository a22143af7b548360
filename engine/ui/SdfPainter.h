#pragma once

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/PixelImage.h"

namespace Engine {

// Paints antialiased shapes, given as signed distances in pixels, one over the other into an RGBA
// picture. Coordinates are pixels with the origin at the bottom-left corner.
class SdfPainter {
public:
    using Shape = std::function<float(Vector2)>;
    using Paint = std::function<Color(Vector2)>;

    SdfPainter(int width, int height);

    Vector2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    Vector2 Center() const { return Size() * 0.5f; }

    // `softness` is the width of the edge in pixels: 1 is a crisp antialiased edge, more is a blur
    // (shadows, glows).
    void Fill(const Shape& shape, const Paint& paint, float softness = 1);
    void Fill(const Shape& shape, Color color, float softness = 1);
    // Paints a premultiplied picture (glyphs) tinted by `color`, its bottom-left corner at `at`.
    void Stamp(const PixelImage& image, Vector2 at, Color color);

    PixelImage Finish() const;

    // Top-to-bottom gradient over the rows from `bottom` to `top`.
    static Paint VerticalGradient(Color topColor, Color bottomColor, float bottom, float top);
    // From `innerColor` at `from` pixels around `center` to `outerColor` at `to`.
    static Paint RadialGradient(Color innerColor, Color outerColor, Vector2 center, float from, float to);

private:
    void Blend(int x, int y, Color c, float coverage);

    int _width;
    int _height;
    std::vector<Vector4> _pixels;  // premultiplied
};

}  // namespace Engine
