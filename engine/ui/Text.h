#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRasterizer.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

inline EnumNames DescribeEnum(TextAnchor) {
    return {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
            {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
            {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
}

// A text label. Words wrap at the rectangle's width; with `bestFit` the size shrinks (down to
// `minSize`) until the text fits the rectangle. Sizes are in canvas units; the glyphs are drawn
// at the canvas's pixel scale and kept until the text or its look changes.
class Text final : public Graphic {
public:
    std::string text;
    TextFont font = TextFont::Bold;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;
    bool bestFit = false;
    int minSize = 10;
    bool wrap = true;
    float lineSpacing = 1;

    static void Describe(FieldBuilder<Text>& f);

    void Populate(UiMesh& mesh, const UiNode& node) override;

    // The raster drawn last; empty before the first draw.
    const TextRaster& Raster() const { return _raster; }

private:
    TextRequest Request(const UiNode& node);

    // The request before fitting and the box it was fitted to, so that fitting runs only on change.
    TextRequest _unfitted;
    Vector2 _fittedBox{-1};
    TextRequest _fitted;
    TextRequest _request;
    TextRaster _raster;
    bool _rasterized = false;
};

}  // namespace Engine
