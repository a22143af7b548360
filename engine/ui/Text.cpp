/*
 * Turns a label's settings into a request in whole pixels, has it rasterized when that request
 * differs from the last one drawn, and adds the picture to the mesh as one quad, or two with an
 * outline. Request scales canvas units to pixels and, with best fit, searches for a size; Populate
 * compares the outcome with the stored request. Both keep their last results in the object, so an
 * unchanged label costs comparisons instead of rendering.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/UiMesh.h"

namespace Engine {

namespace {
// Horizontal and vertical placement of the anchors: 0 left/bottom, 1 right/top.
Vector2 AnchorPlacement(TextAnchor anchor) {
    // The enum runs in rows of three from the top, so its order matters: LowerCenter is 7, where 7
    // % 3 = 1 gives x 0.5 and 7 / 3 = 2 gives y 0.
    int i = static_cast<int>(anchor);
    return {(i % 3) * 0.5f, 1 - (i / 3) * 0.5f};
}
}  // namespace

void Text::Describe(FieldBuilder<Text>& f) {
    DescribeGraphic(f);
    f.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
}

TextRequest Text::Request(const UiNode& node) {
    float k = node.scaleFactor;
    TextRequest r;
    r.text = text;
    r.font = font;
    r.outline = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * k))) : 0;
    r.lineSpacing = lineSpacing;
    r.horizontalAlign = AnchorPlacement(alignment).x;
    Vector2 box = node.rect.Size() * k;
    // Zero would turn wrapping off, hence the floor of 1 for boxes narrower than their outline.
    r.wrapWidth = wrap ? std::max(1.0f, box.x - 2 * r.outline) : 0;
    r.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * k)));
    if (!bestFit) return r;
    // The search below overwrites pixelSize, so the key is compared and stored while r still holds
    // the full size.
    if (r == _unfitted && box == _fittedBox) return _fitted;
    _unfitted = r;
    _fittedBox = box;
    // The largest size that fits, found by halving the range of sizes.
    int low = std::max(1, static_cast<int>(std::lround(std::min(minSize, fontSize) * k))), high = r.pixelSize;
    while (low < high) {
        // Rounding up guarantees progress: with 10 and 11 left it tries 11, whereas trying 10
        // again would never end.
        r.pixelSize = (low + high + 1) / 2;
        Vector2 size = TextRasterizer::Measure(r);
        if (size.x <= box.x && size.y <= box.y) {
            low = r.pixelSize;
        } else {
            high = r.pixelSize - 1;
        }
    }
    r.pixelSize = low;
    _fitted = r;
    return r;
}

void Text::Populate(UiMesh& mesh, const UiNode& node) {
    Color fill = DrawColor();
    if (text.empty() || fill.a <= 0) return;
    TextRequest request = Request(node);
    if (!_rasterized || !(request == _request)) {
        _raster = TextRasterizer::Rasterize(request);
        _request = request;
        _rasterized = true;
    }
    const PixelImage& image = _raster.image;
    if (image.Empty()) return;

    Vector2 size = _raster.size / node.scaleFactor;
    Vector2 place = AnchorPlacement(alignment);
    Vector2 min = node.rect.min + (node.rect.Size() - size) * place;
    // Unturned, unscaled text lands on whole pixels so that its glyphs stay sharp.
    const glm::mat3& m = node.toScreen;
    float k = node.scaleFactor;
    if (std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f && std::abs(m[0][0] - k) < 1e-4f &&
        std::abs(m[1][1] - k) < 1e-4f) {
        Vector2 at = node.ToScreen(min);
        min += (glm::round(at) - at) / k;
    }
    UiRect quad{min, min + size};
    float h = static_cast<float>(image.Height());
    mesh.SetImage(&image);
    if (_raster.outlineOffset > 0) {
        // Fading the text fades its outline with it.
        const Color& tint = Tint();
        Color outline{outlineColor.r * tint.r, outlineColor.g * tint.g, outlineColor.b * tint.b,
                      outlineColor.a * tint.a * color.a};
        // The picture's height spans both layers: for a 40-row block it is 82, so the outline runs
        // from 42 / 82 to 1.
        float top = _raster.outlineOffset / h;
        mesh.AddQuad(node, quad, {{0, top}, {1, top + _raster.size.y / h}}, outline);
    }
    mesh.AddQuad(node, quad, {{0, 0}, {1, _raster.size.y / h}}, fill);
}

}  // namespace Engine
