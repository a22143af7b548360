/*
 * Turns a recipe record into a Sprite, in two passes over the same code. SpriteRecipe::Paint
 * checks size and border, then runs a RecipePainter without a canvas to validate the layers; on
 * success it returns a Sprite whose callback runs a second RecipePainter, with a canvas, over
 * copies of the records. Layers are read and painted in list order, each over the earlier ones.
 * Reading methods return false or a null function on failure and leave the message in the shared
 * error string, which also ends the layer loop.
 */
#include "engine/ui/SpriteRecipe.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/ui/Sdf.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/internal/SdfShapeReader.h"

namespace Engine {

namespace {

using Shape = SdfPainter::Shape;

// Pictures are small; this keeps a mistyped size from filling the memory.
constexpr int kLargest = 2048;

// Reads one recipe's layers into a painter. Errors stop the reading; the first one is kept.
// Without `paint` it only reads, so that a recipe is checked when loaded and painted when first shown.
class RecipePainter {
public:
    // `error` is held by reference and doubles as the failure flag, so it has to be empty on entry
    // and outlive the painter.
    RecipePainter(const FieldNode& recipe, const FieldNode& palette, int width, int height, bool paint,
                  std::string& error)
        : _recipe(recipe),
          _palette(palette),
          _shapes(recipe.Has("shapes") ? recipe.Member("shapes") : FieldNode(nullptr)),
          _error(error) {
        // An empty _painter marks the checking pass; the layer methods test it before they draw.
        if (paint) _painter.emplace(width, height);
        float share = 0;
        if (!SdfShapeReader::ReadNumber(recipe, "unitSquare", 0, share) || share < 0) {
            Fail("unitSquare must be a share of the width");
        } else if (share > 0) {
            _unit = true;
            _center = Vector2(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
            // Half the side of the design square in pixels: width 128 and share 0.9 give 57.6. The
            // width serves both axes, so a circle stays round in a picture that is not square.
            _half = static_cast<float>(width) * 0.5f * share;
        }
    }

    bool PaintLayers() {
        if (!_recipe.Has("layers") || !_recipe.Member("layers").IsArray())
            return Fail("layers must be a list");
        FieldNode layers = _recipe.Member("layers");
        for (size_t i = 0; i < layers.Size() && _error.empty(); ++i) {
            // Layers are counted from 0, so the third one reports as "layer 2: ...".
            if (!PaintLayer(layers.At(i))) _error = "layer " + std::to_string(i) + ": " + _error;
        }
        return _error.empty();
    }

    PixelImage Finish() const { return _painter->Finish(); }

private:
    bool Fail(const std::string& what) {
        // The innermost cause is reported first, so a caller's broader Fail on the way out does
        // not replace it.
        if (_error.empty()) _error = what;
        return false;
    }

    // Recipe values become pixels here, or stay as they are without a unitSquare. With centre 64
    // and half 57.6, the point x = 1 lands on 121.6, while a length of 1 is 57.6, since lengths
    // leave out the centre.
    Vector2 Pixel(Vector2 v) const { return _unit ? _center + v * _half : v; }
    float Row(float y) const { return _unit ? _center.y + y * _half : y; }
    float Length(float l) const { return _unit ? l * _half : l; }

    // The palette entry of that name: this recipe's own, unless the caller's palette overrides it.
    FieldNode Named(const std::string& name) const {
        // The caller's entry replaces the whole value. Raw() is tested first because the palette
        // is a null node when there is nothing to override.
        if (_palette.Raw() && _palette.Has(name)) return _palette.Member(name);
        if (_recipe.Has("palette") && _recipe.Member("palette").Has(name))
            return _recipe.Member("palette").Member(name);
        return FieldNode(nullptr);
    }

    // A number, or the name of a number in the palette.
    bool Number(const FieldNode& node, const char* key, float fallback, float& out) {
        if (node.Has(key) && node.Member(key).IsString()) {
            // The entry must itself be a number; a name found there is not followed further.
            FieldNode named = Named(node.Member(key).String());
            if (named.Raw() && named.IsNumber()) {
                out = static_cast<float>(named.Number());
                return true;
            }
        } else if (SdfShapeReader::ReadNumber(node, key, fallback, out)) {
            return true;
        }
        return Fail(std::string(key) + " must be a number or the name of one in the palette");
    }

    Shape ReadShape(const FieldNode& node) {
        std::string error;
        Shape shape = SdfShapeReader(_shapes).Read(node, error);
        if (!shape) {
            Fail(error);
            return nullptr;
        }
        // The shape stays in recipe units: the pixel is mapped back into them and the distance
        // scaled up to pixels, which SdfPainter::Fill relies on for its block test and edge width.
        // With half 50, a distance of 0.5 becomes 25.
        if (!_unit) return shape;
        return
            [shape, center = _center, half = _half](Vector2 p) { return shape((p - center) / half) * half; };
    }

    bool ReadColor(const FieldNode& node, Color& out, int depth = 0) {
        if (node.IsString()) {
            std::string text = node.String();
            // Hex is tried before the palette, so an entry whose name reads as a hex colour cannot
            // be reached.
            if (Color::FromHex(text.c_str(), out)) return true;
            // Depth rises with each name followed: a layer's "rim" is read at depth 1, an
            // "outline" inside that entry at depth 2, and a further name there is refused. This
            // also stops entries that name each other.
            FieldNode named = Named(text);
            // One step of naming: a palette colour may say ["outline", 0.5] but no more.
            if (named.Raw() && depth < 2) return ReadColor(named, out, depth + 1);
            return Fail("'" + text + "' is neither #rrggbb nor a colour of the palette");
        }
        if (node.IsArray() && node.Size() == 2 && node.At(0).IsString() && node.At(1).IsNumber()) {
            if (!ReadColor(node.At(0), out, depth)) return false;
            // The given alpha replaces the colour's own; it does not multiply it.
            out.a = static_cast<float>(node.At(1).Number());
            return true;
        }
        if (node.IsArray() && (node.Size() == 3 || node.Size() == 4)) {
            float c[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < node.Size(); ++i) {
                if (!node.At(i).IsNumber()) return Fail("colour components must be numbers");
                c[i] = static_cast<float>(node.At(i).Number());
            }
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
        return Fail("a colour is #rrggbb, a palette name, [r, g, b], [r, g, b, a] or [colour, alpha]");
    }

    bool ReadColor(const FieldNode& node, const char* key, Color fallback, Color& out) {
        if (!node.Has(key)) {
            out = fallback;
            return true;
        }
        if (ReadColor(node.Member(key), out)) return true;
        // Written directly, as Fail would keep the old text; the result reads like "top: 'gold' is
        // neither ...".
        _error = std::string(key) + ": " + _error;
        return false;
    }

    bool ReadGradientEnds(const FieldNode& ends, Color& first, Color& second) {
        if (!ends.IsArray() || ends.Size() != 2) return Fail("a gradient needs two colours");
        return ReadColor(ends.At(0), first) && ReadColor(ends.At(1), second);
    }

    SdfPainter::Paint ReadPaint(const FieldNode& node) {
        Color a, b;
        float from = 0, to = 1;
        if (node.IsObject() && node.Has("gradient")) {
            if (!ReadGradientEnds(node.Member("gradient"), a, b) || !Number(node, "from", 0, from) ||
                !Number(node, "to", 1, to)) {
                return nullptr;
            }
            // The first colour belongs to the row `to`, the second to the row `from`. In a unit
            // square the defaults 0 and 1 run from the middle row to the square's top.
            return SdfPainter::VerticalGradient(a, b, Row(from), Row(to));
        }
        if (node.IsObject() && node.Has("radial")) {
            Vector2 center(0);
            if (!ReadGradientEnds(node.Member("radial"), a, b) || !Number(node, "from", 0, from) ||
                !Number(node, "to", 1, to)) {
                return nullptr;
            }
            if (!node.Has("center") || !SdfShapeReader::ReadPoint(node.Member("center"), center)) {
                Fail("a radial gradient needs a center [x, y]");
                return nullptr;
            }
            return SdfPainter::RadialGradient(a, b, Pixel(center), Length(from), Length(to));
        }
        if (!ReadColor(node, a)) return nullptr;
        return [a](Vector2) { return a; };
    }

    bool ReadPoint(const FieldNode& node, Vector2& out) {
        if (SdfShapeReader::ReadPoint(node, out)) {
            out = Pixel(out);
            return true;
        }
        Vector2 around(0);
        float radius = 0, angle = 0;
        if (!node.IsObject() || !node.Has("around") ||
            !SdfShapeReader::ReadPoint(node.Member("around"), around) || !Number(node, "radius", 0, radius) ||
            !Number(node, "angle", 0, angle)) {
            return Fail("a point is [x, y] or {\"around\": [x, y], \"radius\": r, \"angle\": degrees}");
        }
        // Degrees run counter-clockwise from the right: around [0, 0] with radius 1 and angle 90
        // gives the same place as [0, 1], straight above.
        float a = angle * Math::Deg2Rad;
        out = Pixel(around) + Length(radius) * Vector2(std::cos(a), std::sin(a));
        return true;
    }

    bool PaintLayer(const FieldNode& layer) {
        if (!layer.IsObject()) return Fail("a layer must be a record");
        if (layer.Has("fill")) return PaintFill(layer);
        if (layer.Has("shaded")) return PaintShaded(layer);
        if (layer.Has("text")) return PaintText(layer);
        return Fail("a layer is a fill, shaded or text layer");
    }

    bool PaintFill(const FieldNode& layer) {
        Shape shape = ReadShape(layer.Member("fill"));
        if (!shape) return false;
        if (!layer.Has("paint")) return Fail("a fill needs a paint");
        SdfPainter::Paint paint = ReadPaint(layer.Member("paint"));
        float softness = 0;
        if (!paint || !Number(layer, "softness", 0, softness)) return false;
        // Without a softness the edge is one pixel wide whatever the scale; a given one is a
        // recipe length, so 0.1 at half 57.6 blurs over 5.76 pixels.
        if (_painter) _painter->Fill(shape, paint, layer.Has("softness") ? Length(softness) : 1.0f);
        return true;
    }

    // A soft drop shadow, a dark outline, a top-to-bottom gradient and a gloss over the upper part.
    bool PaintShaded(const FieldNode& layer) {
        Shape shape = ReadShape(layer.Member("shaded"));
        Color top, bottom, outlineColor;
        float outlineWidth = 0, shadow = 0, gloss = 0, from = 0, to = 0;
        if (!shape || !ReadColor(layer, "top", Color::White(), top) ||
            !ReadColor(layer, "bottom", Color::White(), bottom) ||
            !ReadColor(layer, "outline", Color::Black(), outlineColor) ||
            !Number(layer, "outlineWidth", 0.06f, outlineWidth) || !Number(layer, "shadow", 0.3f, shadow) ||
            !Number(layer, "gloss", 0.28f, gloss) || !Number(layer, "from", -1, from) ||
            !Number(layer, "to", 1, to)) {
            return false;
        }
        if (!_painter) return true;
        // One recipe unit in pixels; the outline, shadow and gloss measures below are shares of
        // it.
        float half = Length(1);
        float outline = outlineWidth * half;
        float rowBottom = Row(from), rowTop = Row(to);
        auto grown = [shape, outline](Vector2 p) { return shape(p) - outline; };
        if (shadow > 0) {
            Vector2 drop(0, -0.05f * half);
            // Sampling at p - drop moves the shape by drop, down 2.88 pixels at half 57.6. The
            // shadow goes first, so that the later fills lie over it.
            _painter->Fill([grown, drop](Vector2 p) { return grown(p - drop); }, Color(0, 0, 0, shadow),
                           0.08f * half);
        }
        // The grown shape is filled whole; the gradient painted next goes over its inside, and the
        // rim remains.
        if (outline > 0) _painter->Fill(grown, outlineColor);
        _painter->Fill(shape, SdfPainter::VerticalGradient(top, bottom, rowBottom, rowTop));
        if (gloss > 0) {
            // With rows from 10 to 110 the line is at 65. The shine covers what is both above it
            // and at least 0.06 units inside the edge, growing from clear at the line to the gloss
            // alpha at the top row.
            float glossLine = rowBottom + (rowTop - rowBottom) * 0.55f;
            Shape shine = [shape, glossLine, inset = 0.06f * half](Vector2 p) {
                return Sdf::Intersect(shape(p) + inset, glossLine - p.y);
            };
            _painter->Fill(shine, SdfPainter::VerticalGradient(Color(1, 1, 1, gloss), Color(1, 1, 1, 0),
                                                               glossLine, rowTop));
        }
        return true;
    }

    bool PaintText(const FieldNode& layer) {
        TextRequest request;
        float pixelSize = 0, outline = 0;
        Vector2 center(0), shadowOffset(0);
        Color color, outlineColor, shadowColor;
        if (!layer.Member("text").IsString()) return Fail("text must be a string");
        request.text = layer.Member("text").String();
        if (!Number(layer, "pixelSize", 32, pixelSize) || !Number(layer, "outline", 0, outline) ||
            !ReadColor(layer, "color", Color::White(), color) ||
            !ReadColor(layer, "outlineColor", Color::Black(), outlineColor) ||
            !ReadColor(layer, "shadowColor", Color(0, 0, 0, 0), shadowColor)) {
            return false;
        }
        if (!layer.Has("center") || !ReadPoint(layer.Member("center"), center))
            return Fail("text needs a center");
        // The offset is taken as pixels, not through Pixel(), so it does not scale with a unit
        // square; neither do the text size and outline.
        if (layer.Has("shadowOffset") &&
            !SdfShapeReader::ReadPoint(layer.Member("shadowOffset"), shadowOffset)) {
            return Fail("shadowOffset must be [x, y]");
        }
        if (!_painter) return true;
        // Fractions are cut off: 32.9 becomes 32, and an outline of 0.5 becomes 0, which takes the
        // plain path below.
        request.pixelSize = static_cast<int>(pixelSize);
        request.outline = static_cast<int>(outline);
        TextRaster glyphs = TextRasterizer::Rasterize(request);
        // Without its font the picture goes without the label rather than without the picture.
        if (glyphs.image.Empty()) return true;
        Vector2 at = center - glyphs.size * 0.5f;
        if (request.outline <= 0) {
            if (shadowColor.a > 0) _painter->Stamp(glyphs.image, at + shadowOffset, shadowColor);
            _painter->Stamp(glyphs.image, at, color);
            return true;
        }
        // The raster holds the fill below and the outline `outlineOffset` rows above it.
        PixelImage fill(glyphs.image.Width(), static_cast<int>(glyphs.size.y));
        // Both pictures have the same size, so stamping them at the same corner keeps rim and fill
        // aligned.
        PixelImage rim(glyphs.image.Width(), static_cast<int>(glyphs.size.y));
        for (int y = 0; y < fill.Height(); ++y) {
            for (int x = 0; x < fill.Width(); ++x) {
                std::copy_n(glyphs.image.Pixel(x, y), 4, fill.Pixel(x, y));
                std::copy_n(glyphs.image.Pixel(x, y + glyphs.outlineOffset), 4, rim.Pixel(x, y));
            }
        }
        // Painted back to front, as Stamp blends over what is there. The shadow takes the rim's
        // alpha.
        if (shadowColor.a > 0) _painter->Stamp(rim, at + shadowOffset, shadowColor);
        _painter->Stamp(rim, at, outlineColor);
        _painter->Stamp(fill, at, color);
        return true;
    }

    FieldNode _recipe;
    FieldNode _palette;
    FieldNode _shapes;
    std::optional<SdfPainter> _painter;
    std::string& _error;
    bool _unit = false;
    Vector2 _center{0};
    float _half = 1;
};

bool ReadBorder(const FieldNode& recipe, Vector4& border) {
    // A missing border means zero on all sides. On failure `border` may be partly filled, so the
    // result must be checked before it is used.
    border = Vector4(0);
    if (!recipe.Has("border")) return true;
    FieldNode b = recipe.Member("border");
    if (!b.IsArray() || b.Size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
        if (!b.At(i).IsNumber()) return false;
        border[i] = static_cast<float>(b.At(i).Number());
    }
    return true;
}

}  // namespace

std::shared_ptr<Sprite> SpriteRecipe::Paint(const std::string& name, const FieldNode& recipe,
                                            const FieldNode& palette, std::string& error) {
    if (!recipe.IsObject()) {
        error = "a sprite recipe must be a record";
        return nullptr;
    }
    FieldNode size = recipe.Has("size") ? recipe.Member("size") : FieldNode(nullptr);
    if (!size.Raw() || !size.IsArray() || size.Size() != 2 || !size.At(0).IsInteger() ||
        !size.At(1).IsInteger() || size.At(0).Integer() < 1 || size.At(1).Integer() < 1 ||
        size.At(0).Integer() > kLargest || size.At(1).Integer() > kLargest) {
        error = "size must be [width, height] in whole pixels from 1 to " + std::to_string(kLargest);
        return nullptr;
    }
    Vector4 border;
    if (!ReadBorder(recipe, border)) {
        error = "border must be [left, bottom, right, top]";
        return nullptr;
    }
    const int width = static_cast<int>(size.At(0).Integer());
    const int height = static_cast<int>(size.At(1).Integer());
    RecipePainter check(recipe, palette, width, height, false, error);
    // The constructor may already have reported a bad unitSquare, so the error is looked at before
    // the layers run.
    if (!error.empty() || !check.PaintLayers()) return nullptr;
    // The painting reads its own copy: the file's text is gone by the time the picture is first shown.
    using Json = nlohmann::json;
    // The callback shares ownership of the copies because the FieldNodes it builds get bare
    // pointers into them.
    auto recipeCopy = std::make_shared<const Json>(*static_cast<const Json*>(recipe.Raw()));
    auto paletteCopy =
        palette.Raw() ? std::make_shared<const Json>(*static_cast<const Json*>(palette.Raw())) : nullptr;
    return std::make_shared<Sprite>(name, width, height, border, [recipeCopy, paletteCopy, width, height] {
        std::string unused;
        RecipePainter painter(FieldNode(recipeCopy.get()), FieldNode(paletteCopy.get()), width, height, true,
                              unused);
        // The result is ignored, since the same records passed the check before this callback was
        // made.
        painter.PaintLayers();
        return painter.Finish();
    });
}

}  // namespace Engine
