/*
 * Keeps a table of named pictures, each paired with a function that paints it when called;
 * building the table or looking up a name paints nothing. A painting function stacks fills on an
 * `SdfPainter`, so later fills cover earlier ones, and wraps the result of `Finish` in a `Sprite`.
 * Shapes are functions from a point to a signed distance, negative inside, which is why
 * subtracting a number widens them and negating turns them inside out. Panels, bars, badge, dial
 * and needle are laid out directly in pixels, while most game icons are described in a unit square
 * and brought to pixels by `Unit` and `UnitY`.
 */
#include "engine/ui/SpriteRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/Sdf.h"
#include "engine/ui/SdfPainter.h"
#include "engine/ui/TextRasterizer.h"

namespace Engine {

namespace {

using Shape = SdfPainter::Shape;

// Splits 0xRRGGBB into channels from 0 to 1; alpha is passed apart and is not part of the number.
// 0xffd84d gives 255/255 = 1, 216/255 = 0.847 and 77/255 = 0.302.
constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

// Icons are designed in a unit square (-1..1, y up) and painted at this many pixels, with a
// margin for their outline and shadow.
constexpr int kIconSize = 192;
constexpr float kHalf = kIconSize * 0.5f * 0.9f;
constexpr Vector2 kCenter(kIconSize * 0.5f);

// A shape of the unit square, measured in pixels.
Shape Unit(std::function<float(Vector2)> shape) {
    // The point is divided by `kHalf` on the way in and the distance multiplied by it on the way
    // out. Without the second step the result would be in unit lengths, and the softness and
    // growth applied to it, which are in pixels, would be 86.4 times too strong. Pixel (182.4, 96)
    // is asked as (1, 0).
    return [shape = std::move(shape)](Vector2 p) { return shape((p - kCenter) / kHalf) * kHalf; };
}

// Turns a height of the unit square into a pixel row for gradients, which do not go through
// `Unit`: -1 gives 9.6 and 1 gives 182.4.
float UnitY(float unitY) {
    return kCenter.y + unitY * kHalf;
}

// Lowers the distance everywhere, so the zero line moves outwards by `pixels`. The amount is in
// whatever unit the shape measures, so apply it outside `Unit`, not within.
Shape Grown(Shape shape, float pixels) {
    return [shape = std::move(shape), pixels](Vector2 p) { return shape(p) - pixels; };
}

// To move a shape by `offset` the point is moved the other way: with {0, -4}, pixel row 10 is
// asked as row 14, so the drawing appears 4 pixels lower.
Shape Moved(Shape shape, Vector2 offset) {
    return [shape = std::move(shape), offset](Vector2 p) { return shape(p - offset); };
}

// Filled by position throughout, as in {top, bottom, outline, 0.07, 0.3, 0.2}, so reordering the
// fields would silently swap their meanings. `shadow` and `gloss` are the alphas of those layers,
// and zero drops the layer.
struct Look {
    Color top;
    Color bottom;
    Color outline;
    float outlineWidth = 0.06f;  // in units of the half size
    float shadow = 0.3f;
    float gloss = 0.28f;
};

// The common finish of icons: a soft drop shadow, a dark outline, a top-to-bottom gradient and a
// gloss over the upper part.
void PaintShaded(SdfPainter& painter, const Shape& shape, const Look& look, float bottom, float top) {
    float half = kHalf;
    float outline = look.outlineWidth * half;
    if (look.shadow > 0) {
        // The shadow starts from the outlined size, since the bare shape's shadow would be mostly
        // hidden under the outline. It sits 0.05 * 86.4 = 4.3 pixels lower and fades over 6.9.
        painter.Fill(Moved(Grown(shape, outline), {0, -0.05f * half}), Color(0, 0, 0, look.shadow),
                     0.08f * half);
    }
    // This is a full, larger silhouette rather than a band; the body painted next covers all but
    // its rim.
    if (outline > 0) painter.Fill(Grown(shape, outline), look.outline);
    painter.Fill(shape, SdfPainter::VerticalGradient(look.top, look.bottom, bottom, top));
    if (look.gloss > 0) {
        // For the heart, rows 25.2 to 163.4, the gloss begins at 25.2 + 138.2 * 0.55 = 101.2.
        float glossLine = bottom + (top - bottom) * 0.55f;
        Shape gloss = [shape, glossLine, inset = 0.06f * half](Vector2 p) {
            // Adding the inset shrinks the shape by 5.2 pixels, which keeps the gloss off the
            // outline. `glossLine - p.y` is negative above the line, so the intersection keeps
            // only the upper part.
            return Sdf::Intersect(shape(p) + inset, glossLine - p.y);
        };
        Color from(1, 1, 1, look.gloss), to(1, 1, 1, 0);
        // Strongest at the top and fully clear at `glossLine`, so the lower edge of the gloss does
        // not show as a line.
        painter.Fill(gloss, SdfPainter::VerticalGradient(from, to, glossLine, top));
    }
}

// `unitShape`, `unitBottom` and `unitTop` are in the unit square, but `details` receives the bare
// painter and works in pixels, so it must convert with `Unit` or with `kCenter` and `kHalf`
// itself. It runs last, so what it paints lies over the gloss.
Sprite Icon(const std::string& name, const std::function<float(Vector2)>& unitShape, const Look& look,
            float unitBottom, float unitTop, const std::function<void(SdfPainter&)>& details = {}) {
    SdfPainter painter(kIconSize, kIconSize);
    PaintShaded(painter, Unit(unitShape), look, UnitY(unitBottom), UnitY(unitTop));
    if (details) details(painter);
    return Sprite(name, painter.Finish());
}

// Ten corners, 36 degrees apart, start straight up and run counterclockwise. Even ones lie on
// `outer` and odd ones on `inner`: corner 0 is at 90 degrees on the tip, corner 1 at 126 degrees
// in the notch.
std::vector<Vector2> Star(Vector2 center, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        float a = (90 + 36 * i) * Math::Deg2Rad;
        points.push_back(center + (i % 2 ? inner : outer) * Vector2(std::cos(a), std::sin(a)));
    }
    return points;
}

// ---- panels and buttons: light greys that take the image colour as their tint -------------------

Sprite Panel() {
    SdfPainter p(128, 128);
    Vector2 c = p.Center();
    p.Fill(Moved([c](Vector2 q) { return Sdf::Box(q, c, {56, 56}, 26); }, {0, -4}), Color(0, 0, 0, 0.35f), 8);
    p.Fill(
        [c](Vector2 q) {
            return Sdf::Box(q, c, {58, 58}, 28);
        },
        SdfPainter::VerticalGradient(Hex(0xdde2ea), Hex(0xaeb7c4), 6, 122));
    p.Fill(
        [c](Vector2 q) {
            return Sdf::Box(q, c, {52, 52}, 23);
        },
        SdfPainter::VerticalGradient(Hex(0xffffff), Hex(0xe9edf3), 12, 116));
    // The body starts at 64 - 58 = 6 and its corner arcs end at 6 + 28 = 34, inside the border of
    // 44. A larger corner radius needs a check against this number.
    return Sprite("panel", p.Finish(), Vector4(44));
}

Sprite DarkPanel() {
    SdfPainter p(128, 128);
    Vector2 c = p.Center();
    // The pale box is 3 pixels larger on each side than the dark one over it (58 against 55), and
    // that difference is the visible rim. The dark fill has alpha 0.92, so a trace of the pale one
    // shows through.
    p.Fill([c](Vector2 q) { return Sdf::Box(q, c, {58, 58}, 28); }, Hex(0xffffff, 0.22f));
    p.Fill(
        [c](Vector2 q) {
            return Sdf::Box(q, c, {55, 55}, 25);
        },
        SdfPainter::VerticalGradient(Hex(0x2b3550, 0.92f), Hex(0x151b2c, 0.92f), 9, 119));
    return Sprite("panel_dark", p.Finish(), Vector4(44));
}

Sprite Button() {
    SdfPainter p(160, 112);
    // One outline at different heights: lift 0 spans rows 12 to 104, lift -6 spans 6 to 98. The
    // darker copy painted first therefore shows as a 6 pixel lip under the face. The gradients
    // below repeat these rows and must follow any change.
    auto body = [](float lift) {
        return [lift](Vector2 q) { return Sdf::Box(q, {80, 58 + lift}, {74, 46}, 30); };
    };
    p.Fill(Moved(body(-6), {0, -3}), Color(0, 0, 0, 0.35f), 7);
    p.Fill(body(-6), SdfPainter::VerticalGradient(Hex(0xa4adba), Hex(0x7d8796), 6, 98));
    p.Fill(body(0), SdfPainter::VerticalGradient(Hex(0xffffff), Hex(0xd9dee6), 12, 104));
    p.Fill(
        [](Vector2 q) {
            return Sdf::Box(q, {80, 84}, {62, 14}, 14);
        },
        SdfPainter::VerticalGradient(Hex(0xffffff, 0.7f), Hex(0xffffff, 0.1f), 70, 98));
    // Corner arcs reach 6 + 30 = 36 pixels in from the left and bottom, and 112 - 74 = 38 from the
    // top, so 44 encloses all of them, lip included.
    return Sprite("button", p.Finish(), Vector4(44, 44, 44, 44));
}

Sprite Round() {
    SdfPainter p(160, 160);
    Vector2 c = p.Center();
    p.Fill([c](Vector2 q) { return Sdf::Circle(q, c + Vector2(0, -5), 70); }, Color(0, 0, 0, 0.35f), 9);
    p.Fill([c](Vector2 q) { return Sdf::Circle(q, c, 72); },
           SdfPainter::VerticalGradient(Hex(0xdde2ea), Hex(0x9ea8b6), 8, 152));
    p.Fill([c](Vector2 q) { return Sdf::Circle(q, c, 64); },
           SdfPainter::VerticalGradient(Hex(0xffffff), Hex(0xe3e8ef), 16, 144));
    p.Fill(
        [c](Vector2 q) {
            // Keeps the part of the inner disc that lies outside a larger circle centred 70 pixels
            // lower. On the middle column that is rows 110 to 138; the horns of the crescent reach
            // down to about row 92, which is why the gradient starts at 90.
            return Sdf::Intersect(Sdf::Circle(q, c, 58), Sdf::Circle(q, c + Vector2(0, -70), 100) * -1);
        },
        SdfPainter::VerticalGradient(Hex(0xffffff, 0.55f), Hex(0xffffff, 0), 90, 140));
    return Sprite("round", p.Finish());
}

Sprite Ring() {
    SdfPainter p(160, 160);
    Vector2 c = p.Center();
    // The absolute distance to a circle is zero on its line and grows both ways, so taking off 5
    // leaves a band from radius 61 to 71.
    auto ring = [c](Vector2 q) { return std::abs(Sdf::Circle(q, c, 66)) - 5; };
    // The wide soft pass goes first as a glow, and the crisp ring then covers its middle.
    p.Fill(ring, Color(1, 1, 1, 0.5f), 14);
    p.Fill(ring, Color::White());
    return Sprite("ring", p.Finish());
}

Sprite Bar() {
    SdfPainter p(256, 48);
    // A corner radius equal to the half height makes the ends half circles. They run from x = 4 to
    // 24, exactly the side border, so only the straight part lies between the borders.
    auto pill = [](Vector2 q) { return Sdf::Box(q, {128, 24}, {124, 20}, 20); };
    p.Fill(pill, SdfPainter::VerticalGradient(Hex(0xffffff), Hex(0xd3d9e2), 4, 44));
    p.Fill([](Vector2 q) { return Sdf::Box(q, {128, 33}, {112, 5}, 5); }, Color(1, 1, 1, 0.55f));
    return Sprite("bar", p.Finish(), Vector4(24, 0, 24, 0));
}

Sprite BarBack() {
    SdfPainter p(256, 48);
    // 3 pixels larger each way than the dark pill above it, leaving a pale rim. That dark pill has
    // the same size as the one in `Bar`, so the two line up when drawn in the same rectangle.
    p.Fill([](Vector2 q) { return Sdf::Box(q, {128, 24}, {127, 23}, 23); }, Hex(0xffffff, 0.3f));
    p.Fill(
        [](Vector2 q) {
            return Sdf::Box(q, {128, 24}, {124, 20}, 20);
        },
        SdfPainter::VerticalGradient(Hex(0x0d111c, 0.85f), Hex(0x232b3d, 0.85f), 4, 44));
    return Sprite("bar_back", p.Finish(), Vector4(24, 0, 24, 0));
}

// Every byte is 255, so the picture is plain opaque white and needs no painter.
Sprite White() {
    PixelImage image(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* px = image.Pixel(x, y);
            px[0] = px[1] = px[2] = px[3] = 255;
        }
    }
    return Sprite("white", std::move(image));
}

// ---- game pictures ----------------------------------------------------------------------------

Sprite Heart(const std::string& name, const Look& look, float alpha) {
    Look l = look;
    return Icon(
        name,
        [](Vector2 p) {
            return Sdf::Heart(p, {0, -0.82f}, 1.45f);
        },
        l, -0.82f, 0.78f,
        [alpha](SdfPainter& painter) {
            float s = kHalf;
            Vector2 c = kCenter;
            painter.Fill([=](Vector2 q) { return Sdf::Circle(q, c + Vector2(-0.42f, 0.4f) * s, 0.13f * s); },
                         Color(1, 1, 1, 0.75f * alpha));
            painter.Fill([=](Vector2 q) { return Sdf::Circle(q, c + Vector2(-0.22f, 0.55f) * s, 0.06f * s); },
                         Color(1, 1, 1, 0.6f * alpha));
        });
}

Sprite Coin() {
    Look look{Hex(0xffd84d), Hex(0xeb9b12), Hex(0x9c5a06), 0.06f, 0.3f, 0};
    return Icon(
        "coin",
        [](Vector2 p) {
            return Sdf::Circle(p, {0, 0}, 0.86f);
        },
        look, -0.86f, 0.86f,
        [](SdfPainter& painter) {
            float s = kHalf;
            Vector2 c = kCenter;
            // A band around radius 0.66, from 0.625 to 0.695. The face painted next ends at 0.62,
            // so the groove stays visible around it.
            painter.Fill([=](Vector2 q) { return std::abs(Sdf::Circle(q, c, 0.66f * s)) - 0.035f * s; },
                         Hex(0xc97f08));
            painter.Fill(
                [=](Vector2 q) { return Sdf::Circle(q, c, 0.62f * s); },
                SdfPainter::VerticalGradient(Hex(0xffe780), Hex(0xf4b62a), c.y - 0.62f * s, c.y + 0.62f * s));
            std::vector<Vector2> star = Star(c, 0.42f * s, 0.18f * s);
            // The same star, darker and shifted by about 1.7 pixels right and 3.5 down, makes the
            // bright one look raised. Taking 2 from the polygon's distance widens it and rounds
            // its points.
            painter.Fill(
                Moved([star](Vector2 q) { return Sdf::Polygon(q, star) - 2; }, {0.02f * s, -0.04f * s}),
                Hex(0xc27c06, 0.9f));
            painter.Fill(
                [star](Vector2 q) { return Sdf::Polygon(q, star) - 2; },
                SdfPainter::VerticalGradient(Hex(0xfffbe0), Hex(0xffe27a), c.y - 0.4f * s, c.y + 0.42f * s));
            // A crescent of light along the upper-left rim.
            painter.Fill(
                [=](Vector2 q) {
                    // The circle cut away has the same radius but is shifted by (0.08, -0.1), a
                    // length of 0.128, so the crescent is about 11 pixels at its widest and thins
                    // to nothing at both ends.
                    return Sdf::Subtract(Sdf::Circle(q, c, 0.8f * s),
                                         Sdf::Circle(q, c + Vector2(0.08f, -0.1f) * s, 0.8f * s));
                },
                Color(1, 1, 1, 0.65f));
        });
}

Sprite Fire() {
    // The curves are computed once here and the finished points are captured by copy; built inside
    // the shape function, they would be worked out again for each sampled point.
    std::vector<Vector2> outer = Sdf::SmoothOutline({{0.12f, 0.97f},
                                                     {0.36f, 0.6f},
                                                     {0.62f, 0.2f},
                                                     {0.64f, -0.32f},
                                                     {0.36f, -0.72f},
                                                     {0.0f, -0.84f},
                                                     {-0.36f, -0.72f},
                                                     {-0.62f, -0.36f},
                                                     {-0.64f, 0.05f},
                                                     {-0.5f, 0.62f},
                                                     {-0.3f, 0.3f},
                                                     {-0.12f, 0.52f}});
    std::vector<Vector2> inner = Sdf::SmoothOutline({{0.06f, 0.36f},
                                                     {0.3f, -0.08f},
                                                     {0.3f, -0.44f},
                                                     {0.0f, -0.64f},
                                                     {-0.3f, -0.44f},
                                                     {-0.3f, -0.12f},
                                                     {-0.12f, 0.1f}});
    Look look{Hex(0xffa431), Hex(0xe2321c), Hex(0x8a1a0c), 0.07f, 0.3f, 0.18f};
    return Icon(
        "fire", [outer](Vector2 p) { return Sdf::Polygon(p, outer); }, look, -0.84f, 0.97f,
        [inner](SdfPainter& painter) {
            painter.Fill(
                Unit([inner](Vector2 p) { return Sdf::Polygon(p, inner); }),
                SdfPainter::VerticalGradient(Hex(0xfff3a0), Hex(0xffb42e), UnitY(-0.64f), UnitY(0.36f)));
        });
}

Sprite Water() {
    // The round part reaches down to -0.3 - 0.58 = -0.88 and the tip up to 0.96; the gradient
    // limits passed to `Icon` are these same numbers.
    std::vector<Vector2> drop = Sdf::Teardrop({0, -0.3f}, 0.58f, {0, 0.96f});
    Look look{Hex(0x6fd0ff), Hex(0x1664d9), Hex(0x0b3a8a), 0.07f, 0.3f, 0};
    return Icon(
        "water", [drop](Vector2 p) { return Sdf::Polygon(p, drop); }, look, -0.88f, 0.96f,
        [](SdfPainter& painter) {
            painter.Fill(Unit([](Vector2 p) {
                             // A band of radius 0.4 around the drop's own centre, so it runs
                             // parallel to the round edge. The two half planes keep only the
                             // quarter from 110 to 200 degrees, on the left side.
                             float arc = std::abs(Sdf::Circle(p, {0, -0.3f}, 0.4f)) - 0.065f;
                             return Sdf::Intersect(arc, Sdf::Intersect(Sdf::HalfPlane(p, {0, -0.3f}, 110),
                                                                       -Sdf::HalfPlane(p, {0, -0.3f}, 200)));
                         }),
                         Color(1, 1, 1, 0.85f));
            painter.Fill(Unit([](Vector2 p) {
                             return Sdf::Circle(p, {-0.2f, 0.2f}, 0.06f);
                         }),
                         Color(1, 1, 1, 0.8f));
        });
}

Sprite Leaf() {
    // `axis` runs along the leaf towards the upper right and `side` is at right angles to it, so
    // blade, stem and veins can be placed along and across the leaf without their own rotation.
    const Vector2 axis = glm::normalize(Vector2(1, 1)), side(-axis.y, axis.x);
    const Vector2 center(0.06f, 0.06f);
    // The overlap of two circles of radius 1, each centred 0.6 to one side, is a lens: half its
    // width is 1 - 0.6 = 0.4 and half its length is the root of 1 - 0.36, which is 0.8.
    auto blade = [=](Vector2 p) {
        return Sdf::Intersect(Sdf::Circle(p, center + side * 0.6f, 1.0f),
                              Sdf::Circle(p, center - side * 0.6f, 1.0f));
    };
    auto stem = [=](Vector2 p) {
        // Starts 0.7 from the centre, inside the blade, which ends at 0.8, so the two join without
        // a gap.
        return Sdf::Segment(p, center - axis * 0.7f, center - axis * 1.0f) - 0.06f;
    };
    Look look{Hex(0x97e66b), Hex(0x2c9a3d), Hex(0x1a5a1f), 0.07f, 0.3f, 0.2f};
    return Icon(
        "leaf", [=](Vector2 p) { return Sdf::Union(blade(p), stem(p)); }, look, -0.9f, 0.86f,
        [=](SdfPainter& painter) {
            Color vein = Hex(0x2a7d34, 0.9f);
            painter.Fill(Unit([=](Vector2 p) {
                             return Sdf::Segment(p, center - axis * 0.72f, center + axis * 0.6f) - 0.028f;
                         }),
                         vein);
            for (float t : {-0.35f, 0.0f, 0.3f}) {
                Vector2 from = center + axis * t;
                for (float k : {1.0f, -1.0f}) {
                    // `k` mirrors the vein across the axis. The last factor is 1.14, 1 and 0.88
                    // for the three starts, shortening veins towards the tip. Without it the pair
                    // at 0.3 would end 0.26 to the side where the blade is only about 0.25 wide,
                    // and stick out.
                    Vector2 to = from + (axis * 0.22f + side * (0.26f * k)) * (1 - t * 0.4f);
                    painter.Fill(Unit([=](Vector2 p) { return Sdf::Segment(p, from, to) - 0.018f; }), vein);
                }
            }
        });
}

Sprite Stone() {
    std::vector<Vector2> pebble = Sdf::SmoothOutline({{-0.78f, -0.3f},
                                                      {-0.6f, 0.3f},
                                                      {-0.14f, 0.64f},
                                                      {0.46f, 0.56f},
                                                      {0.82f, 0.08f},
                                                      {0.64f, -0.48f},
                                                      {0.02f, -0.7f},
                                                      {-0.5f, -0.62f}});
    Look look{Hex(0xbcae9c), Hex(0x6d5f50), Hex(0x3b322a), 0.07f, 0.3f, 0};
    return Icon(
        "stone", [pebble](Vector2 p) { return Sdf::Polygon(p, pebble); }, look, -0.7f, 0.64f,
        [](SdfPainter& painter) {
            // The light facet and the dark patch below take the place of a gloss, which `look`
            // sets to zero. They are translucent, so the body gradient shows through.
            std::vector<Vector2> facet = Sdf::SmoothOutline(
                {{-0.56f, 0.12f}, {-0.2f, 0.46f}, {0.3f, 0.42f}, {0.02f, 0.18f}, {-0.36f, 0.0f}}, 8);
            painter.Fill(Unit([facet](Vector2 p) { return Sdf::Polygon(p, facet); }), Color(1, 1, 1, 0.22f));
            std::vector<Vector2> shade =
                Sdf::SmoothOutline({{0.12f, -0.56f}, {0.62f, -0.34f}, {0.7f, 0.0f}, {0.42f, -0.22f}}, 8);
            painter.Fill(Unit([shade](Vector2 p) { return Sdf::Polygon(p, shade); }), Color(0, 0, 0, 0.16f));
            Color crack = Hex(0x4a3f35, 0.85f);
            const std::array<Vector2, 4> line{Vector2(0.08f, 0.3f), Vector2(0.24f, 0.02f),
                                              Vector2(0.16f, -0.22f), Vector2(0.3f, -0.42f)};
            // Four points give three strokes; the condition compares `i + 1` because each stroke
            // also reads the next point.
            for (size_t i = 0; i + 1 < line.size(); ++i) {
                painter.Fill(Unit([a = line[i], b = line[i + 1]](Vector2 p) {
                                 return Sdf::Segment(p, a, b) - 0.022f;
                             }),
                             crack);
            }
            // A side branch that starts at the crack's second point, so it must move along with
            // that point.
            painter.Fill(Unit([](Vector2 p) {
                             return Sdf::Segment(p, {0.24f, 0.02f}, {0.42f, 0.08f}) - 0.018f;
                         }),
                         crack);
        });
}

Sprite Thunder() {
    // The violet glow goes under the bolt, so the bolt is painted over a glow layer.
    std::vector<Vector2> bolt{{-0.02f, 0.94f},  {0.5f, 0.94f},   {0.16f, 0.2f},  {0.54f, 0.2f},
                              {-0.26f, -0.96f}, {-0.02f, -0.1f}, {-0.44f, -0.1f}};
    // `Icon` makes its own painter and calls `details` only after the finish, which is too late
    // for something underneath. Its steps are therefore repeated here with the glow first.
    SdfPainter painter(kIconSize, kIconSize);
    float s = kHalf;
    Shape shape = Unit([bolt](Vector2 p) { return Sdf::Polygon(p, bolt) - 0.02f; });
    painter.Fill(Grown(shape, 0.1f * s), Hex(0x9b5cff, 0.55f), 0.2f * s);
    // Shadow is zero, so `PaintShaded` puts no black layer over the glow.
    Look look{Hex(0xfff37a), Hex(0xffbf1a), Hex(0x5b22c4), 0.08f, 0, 0.22f};
    PaintShaded(painter, shape, look, UnitY(-0.96f), UnitY(0.94f));
    return Sprite("thunder", painter.Finish());
}

Sprite Gloves(const std::string& name, Color top, Color bottom, Color outline) {
    auto hand = [](Vector2 p) {
        float d = Sdf::Box(p, {0.02f, -0.08f}, {0.42f, 0.4f}, 0.22f);
        const std::array<std::pair<float, float>, 4> fingers{
            {{-0.3f, 0.66f}, {-0.09f, 0.8f}, {0.13f, 0.76f}, {0.34f, 0.6f}}};
        // Each finger is a line from inside the palm to its tip, thickened to radius 0.115. The
        // tallest reaches 0.8 + 0.115 = 0.915, just under the 0.92 given to `Icon`. The small
        // blend of 0.04 softens the joints while leaving the fingers apart; the thumb blends
        // wider, at 0.08.
        for (auto [x, tip] : fingers)
            d = Sdf::SmoothUnion(d, Sdf::Segment(p, {x, 0.1f}, {x, tip}) - 0.115f, 0.04f);
        d = Sdf::SmoothUnion(d, Sdf::Segment(p, {-0.3f, -0.18f}, {-0.7f, 0.14f}) - 0.13f, 0.08f);
        return d;
    };
    auto cuff = [](Vector2 p) { return Sdf::Box(p, {0.02f, -0.66f}, {0.46f, 0.17f}, 0.09f); };
    Look look{top, bottom, outline, 0.065f, 0.3f, 0.22f};
    return Icon(
        name, [=](Vector2 p) { return Sdf::Union(hand(p), cuff(p)); }, look, -0.83f, 0.92f,
        [=](SdfPainter& painter) {
            float s = kHalf;
            Color seam = Color(outline.r, outline.g, outline.b, 0.55f);
            // These are the midpoints between neighbouring fingers, for example (-0.3 - 0.09) / 2
            // = -0.195, so moving a finger means moving its seams.
            for (float x : {-0.195f, 0.02f, 0.235f}) {
                painter.Fill(Unit([x](Vector2 p) {
                                 return Sdf::Segment(p, {x, 0.22f}, {x, 0.5f}) - 0.014f;
                             }),
                             seam);
            }
            // The cuff is already part of the silhouette, which gives it the common shadow and
            // outline, but it also took the glove's colour. It is painted again here, first
            // slightly larger as a dividing line and then in white.
            painter.Fill(Grown(Unit(cuff), 0.02f * s), outline);
            painter.Fill(Unit(cuff), SdfPainter::VerticalGradient(Hex(0xffffff), Hex(0xc9d2dc), UnitY(-0.83f),
                                                                  UnitY(-0.49f)));
            painter.Fill(Unit([](Vector2 p) {
                             return Sdf::Segment(p, {-0.36f, -0.66f}, {0.4f, -0.66f}) - 0.025f;
                         }),
                         Hex(0x9aa6b2));
        });
}

Sprite AdBadge() {
    SdfPainter p(208, 104);
    auto tag = [](Vector2 q) { return Sdf::Box(q, {104, 54}, {96, 42}, 42); };
    p.Fill(Moved(tag, {0, -4}), Color(0, 0, 0, 0.35f), 8);
    // The white rim reaches 4 pixels beyond the tag, to rows 8 and 100 of 104, so there is little
    // room to widen it.
    p.Fill(Grown(tag, 4), Hex(0xffffff));
    p.Fill(tag, SdfPainter::VerticalGradient(Hex(0xb46bff), Hex(0x6a28d8), 12, 96));
    p.Fill(
        [](Vector2 q) {
            return Sdf::Box(q, {104, 76}, {80, 12}, 12);
        },
        SdfPainter::VerticalGradient(Hex(0xffffff, 0.35f), Hex(0xffffff, 0.05f), 64, 88));
    Vector2 disc(56, 54);
    p.Fill([disc](Vector2 q) { return Sdf::Circle(q, disc, 28); }, Hex(0xffffff));
    // The corners average to about a third of a pixel left of the disc's centre, so the triangle
    // looks centred although its tip reaches further (15) than its back (8).
    std::vector<Vector2> play{disc + Vector2(-8, -14), disc + Vector2(-8, 14), disc + Vector2(15, 0)};
    p.Fill([play](Vector2 q) { return Sdf::Polygon(q, play) - 2.5f; }, Hex(0x7a34e6));
    TextRequest label;
    label.text = "AD";
    label.pixelSize = 46;
    TextRaster glyphs = TextRasterizer::Rasterize(label);
    // If no glyphs come back, the badge is still returned, only without its letters.
    if (!glyphs.image.Empty()) {
        // `Stamp` takes the image's corner, so half the text size is taken from the wanted centre
        // (136, 52). The dark copy goes 2 pixels lower and must be stamped before the white one.
        Vector2 at(136 - glyphs.size.x * 0.5f, 52 - glyphs.size.y * 0.5f);
        p.Stamp(glyphs.image, at + Vector2(0, -2), Color(0.2f, 0.05f, 0.4f, 0.5f));
        p.Stamp(glyphs.image, at, Color::White());
    }
    return Sprite("ad_badge", p.Finish());
}

// The level-complete dial: an arc of multiplier segments from 15° to 165°. The needle's angle
// about z (0 to 150°) lands on the segment of its multiplier when the needle points along +x
// and sits under a parent turned by 15°.
Sprite Dial() {
    constexpr float kOffset = 15;
    // `from` and `to` are needle angles; `kOffset` is added only when drawing.
    struct Segment {
        float from, to;
        int multiplier;
    };
    // Each `from` repeats the previous `to`, so the needle's whole range from 0 to 150 is covered
    // without a gap or overlap.
    const std::array<Segment, 7> segments{{{0, 20, 2},
                                           {20, 40, 3},
                                           {40, 62.5f, 4},
                                           {62.5f, 82.5f, 5},
                                           {82.5f, 103.5f, 4},
                                           {103.5f, 125, 3},
                                           {125, 150, 2}}};
    // Both tables are indexed directly by multiplier, so a segment with a multiplier above 5 needs
    // new entries in each of them.
    const std::array<Color, 6> colors{Hex(0x8a94a3), Hex(0xb0bec5), Hex(0xef5350),
                                      Hex(0xffa726), Hex(0xffd740), Hex(0x4cd964)};
    const std::array<Color, 6> darker{Hex(0x5f6875), Hex(0x78909c), Hex(0xc62828),
                                      Hex(0xe67e00), Hex(0xe0a800), Hex(0x1f9d45)};
    SdfPainter p(512, 300);
    Vector2 hub(256, 36);
    const float outer = 232, inner = 116;
    // Cuts a ring between radii `r0` and `r1` down to the angles from `a0` to `a1`. The returned
    // function captures by value because the arguments are gone once this call ends. Two half
    // planes can only bound a wedge under 180 degrees; the widest one here, 12 to 168, is 156.
    auto arc = [&](float a0, float a1, float r0, float r1) {
        return [=](Vector2 q) {
            // Distance from the ring's middle line less half its width. With radii 116 and 232 the
            // middle is 174 and the half width 58, so a point 200 from the hub gives 26 - 58 =
            // -32, inside.
            float ring = std::abs(glm::length(q - hub) - (r0 + r1) * 0.5f) - (r1 - r0) * 0.5f;
            return Sdf::Intersect(ring,
                                  Sdf::Intersect(Sdf::HalfPlane(q, hub, a0), -Sdf::HalfPlane(q, hub, a1)));
        };
    };
    p.Fill(Moved(arc(kOffset - 3, 150 + kOffset + 3, inner - 10, outer + 10), {0, -5}), Color(0, 0, 0, 0.4f),
           10);
    p.Fill(arc(kOffset - 3, 150 + kOffset + 3, inner - 10, outer + 10), Hex(0x1d2433));
    for (const Segment& s : segments) {
        Color top = colors[s.multiplier], bottom = darker[s.multiplier];
        // Taking 0.6 degrees off both ends leaves gaps of 1.2 between neighbours, through which
        // the dark plate shows as dividers.
        p.Fill(arc(kOffset + s.from + 0.6f, kOffset + s.to - 0.6f, inner, outer), [=](Vector2 q) {
            // 0 at the inner edge and 1 at the outer, so the shading follows the radius rather
            // than the height as elsewhere.
            float t = (glm::length(q - hub) - inner) / (outer - inner);
            return Color::Lerp(bottom, top, t);
        });
    }
    p.Fill(arc(kOffset, 150 + kOffset, outer - 22, outer - 6), Color(1, 1, 1, 0.16f));
    for (const Segment& s : segments) {
        TextRequest label;
        label.text = "\xC3\x97" + std::to_string(s.multiplier);
        label.pixelSize = 40;
        label.outline = 3;
        TextRaster glyphs = TextRasterizer::Rasterize(label);
        if (glyphs.image.Empty()) continue;
        // The label sits in the middle of its segment, by angle and by radius. For 40 to 62.5 that
        // is 51.25 + 15 = 66.25 degrees at radius 174, about (326, 195).
        float a = (kOffset + (s.from + s.to) * 0.5f) * Math::Deg2Rad;
        Vector2 center = hub + (inner + outer) * 0.5f * Vector2(std::cos(a), std::sin(a));
        Vector2 at = center - glyphs.size * 0.5f;
        // With an outline requested, the raster holds the letters and their outline in one image,
        // the second `outlineOffset` rows after the first. They are copied into separate images so
        // that each can be stamped in its own colour at the same place.
        PixelImage outline(glyphs.image.Width(), static_cast<int>(glyphs.size.y));
        PixelImage fill(glyphs.image.Width(), static_cast<int>(glyphs.size.y));
        for (int y = 0; y < fill.Height(); ++y) {
            for (int x = 0; x < fill.Width(); ++x) {
                std::copy_n(glyphs.image.Pixel(x, y), 4, fill.Pixel(x, y));
                std::copy_n(glyphs.image.Pixel(x, y + glyphs.outlineOffset), 4, outline.Pixel(x, y));
            }
        }
        // The outline goes first; in the other order it would darken the white letters.
        p.Stamp(outline, at, Hex(0x1d2433, 0.85f));
        p.Stamp(fill, at, Color::White());
    }
    return Sprite("dial", p.Finish());
}

// Points along +x from a hub at (32, 32); set the image's pivot to (0.125, 0.5).
Sprite Needle() {
    SdfPainter p(256, 64);
    // The pivot follows from this point and the canvas: 32 / 256 = 0.125 and 32 / 64 = 0.5. Moving
    // the hub or resizing the canvas changes the pivot that images must use.
    Vector2 hub(32, 32);
    std::vector<Vector2> blade{{32, 19}, {238, 29}, {250, 32}, {238, 35}, {32, 45}};
    auto needle = [blade](Vector2 q) { return Sdf::Polygon(q, blade); };
    p.Fill(Moved(needle, {0, -3}), Color(0, 0, 0, 0.35f), 5);
    p.Fill(Grown(needle, 3), Hex(0x1d2433));
    p.Fill(needle, SdfPainter::VerticalGradient(Hex(0xffffff), Hex(0xcfd6df), 20, 44));
    // The discs are painted after the blade because they hide its blunt end, which is 26 pixels
    // high at the hub's centre.
    p.Fill([hub](Vector2 q) { return Sdf::Circle(q, hub, 26); }, Hex(0x1d2433));
    p.Fill([hub](Vector2 q) { return Sdf::Circle(q, hub, 22); },
           SdfPainter::VerticalGradient(Hex(0x4a5568), Hex(0x263043), 10, 54));
    p.Fill([hub](Vector2 q) { return Sdf::Circle(q, hub, 9); },
           SdfPainter::VerticalGradient(Hex(0xffe27a), Hex(0xf0a81c), 23, 41));
    return Sprite("needle", p.Finish());
}

// Only stores functions, so it is cheap to run. Each picture's name is written both as the table
// key and inside its painter; keep the two equal when renaming. Lambdas capture their looks by
// copy, since the locals here end with the call.
std::vector<SpriteRecipes::Recipe> MakeRecipes() {
    Look red{Hex(0xff5c70), Hex(0xd4163a), Hex(0x7d0c1c), 0.07f, 0.3f, 0.2f};
    Look grey{Hex(0x6b7280), Hex(0x434955), Hex(0x23272f), 0.07f, 0.25f, 0.12f};
    std::vector<SpriteRecipes::Recipe> recipes{
        {"white", White},
        {"panel", Panel},
        {"panel_dark", DarkPanel},
        {"button", Button},
        {"round", Round},
        {"ring", Ring},
        {"bar", Bar},
        {"bar_back", BarBack},
        {"heart", [red] { return Heart("heart", red, 1); }},
        {"heart_empty", [grey] { return Heart("heart_empty", grey, 0.35f); }},
        {"coin", Coin},
        {"fire", Fire},
        {"water", Water},
        {"leaf", Leaf},
        {"stone", Stone},
        {"thunder", Thunder},
        {"ad_badge", AdBadge},
        {"dial", Dial},
        {"needle", Needle},
    };
    struct GloveLook {
        uint32_t top, bottom, outline;
    };
    const std::array<GloveLook, 5> gloves{{{0xff6b5e, 0xc62828, 0x6d1010},
                                           {0x5fb8ff, 0x1565c0, 0x0b3470},
                                           {0x7ed67f, 0x2e7d32, 0x174a1a},
                                           {0xffe066, 0xf0a500, 0x7a5200},
                                           {0xc77dff, 0x6a1b9a, 0x380a52}}};
    for (size_t i = 0; i < gloves.size(); ++i) {
        std::string name = "gloves_" + std::to_string(i);
        GloveLook g = gloves[i];
        // `name` and `g` belong to this pass of the loop, so the copies made by `[=]` are what the
        // painter uses later. Capturing by reference would leave it reading dead variables.
        recipes.push_back({name, [=] { return Gloves(name, Hex(g.top), Hex(g.bottom), Hex(g.outline)); }});
    }
    // The plain name draws the same colours as `gloves_0`, but the sprite carries its own name.
    recipes.push_back(
        {"gloves", [g = gloves[0]] { return Gloves("gloves", Hex(g.top), Hex(g.bottom), Hex(g.outline)); }});
    return recipes;
}

}  // namespace

const std::vector<SpriteRecipes::Recipe>& SpriteRecipes::All() {
    // Built on the first call and shared by all later ones. The vector is never changed
    // afterwards, so references and pointers to its recipes stay valid until static objects are
    // destroyed at exit.
    static const std::vector<Recipe> recipes = MakeRecipes();
    return recipes;
}

// Walks the table in order and returns the first exact match, case included, or null for an
// unknown name, which the caller has to check. The pointer refers into the shared table and must
// not be deleted.
const SpriteRecipes::Recipe* SpriteRecipes::Find(std::string_view name) {
    for (const Recipe& r : All()) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

}  // namespace Engine
