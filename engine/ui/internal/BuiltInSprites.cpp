/*
 * Paints the built-in widget pictures from distance shapes and lists them as recipes with a size
 * and slicing borders. Each painter stacks Fill calls from back to front, typically shadow, rim,
 * face and gloss, so their order is the layering. The coordinates are pixels of the size given in
 * MakeRecipes, with y upward, and the gradients' end points follow the shapes' edges; a change of
 * size or shape has to be carried through to all of them. All builds the list once, and Find
 * searches it by name.
 */
#include "engine/ui/internal/BuiltInSprites.h"

#include <cmath>

#include "engine/ui/Sdf.h"
#include "engine/ui/SdfPainter.h"

namespace Engine {

namespace {

using Shape = SdfPainter::Shape;

// Takes red, green and blue from the low 24 bits, with alpha passed apart: 0xdde2ea gives 221/255,
// 226/255 and 234/255, about 0.87, 0.89 and 0.92.
constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

Shape Moved(Shape shape, Vector2 offset) {
    // Shifting the sample point back moves the shape forward: with offset (0, -4) the point (64,
    // 2) reads the shape at (64, 6), so the picture sits 4 pixels lower.
    return [shape = std::move(shape), offset](Vector2 p) { return shape(p - offset); };
}

// A rounded square lifted by a drop shadow, with a rim around its face: nine-sliced into panels.
void RaisedSquare(SdfPainter& p, float shadow, SdfPainter::Paint rim, float faceHalf,
                  SdfPainter::Paint face) {
    Vector2 c = p.Center();
    p.Fill(Moved(
               [c](Vector2 q) {
                   return Sdf::Box(q, c, {56, 56}, 26);
               },
               {0, -4}),
           Color(0, 0, 0, shadow), 8);
    // Around a centre of 64 the half size 58 spans 6 to 122, the range of the callers' rim
    // gradients.
    p.Fill([c](Vector2 q) { return Sdf::Box(q, c, {58, 58}, 28); }, rim);
    // The corner shrinks along with the face: half size 52 gets radius 23 and spans 12 to 116,
    // half size 54 gets 25 and spans 10 to 118.
    p.Fill([c, faceHalf](Vector2 q) { return Sdf::Box(q, c, {faceHalf, faceHalf}, faceHalf - 29); }, face);
}

void Panel(SdfPainter& p) {
    RaisedSquare(p, 0.35f, SdfPainter::VerticalGradient(Hex(0xdde2ea), Hex(0xaeb7c4), 6, 122), 52,
                 SdfPainter::VerticalGradient(Hex(0xffffff), Hex(0xe9edf3), 12, 116));
}

// The panels' card: opaque, so that nothing of the level shows through the text, with a bright rim.
void Card(SdfPainter& p) {
    RaisedSquare(p, 0.45f, SdfPainter::VerticalGradient(Hex(0x6f7fb0), Hex(0x3a4670), 6, 122), 54,
                 SdfPainter::VerticalGradient(Hex(0x303c62), Hex(0x1b2340), 10, 118));
}

void DarkPanel(SdfPainter& p) {
    Vector2 c = p.Center();
    // The light square reaches 3 pixels beyond the dark one (58 against 55), which leaves a thin
    // rim.
    p.Fill([c](Vector2 q) { return Sdf::Box(q, c, {58, 58}, 28); }, Hex(0xffffff, 0.22f));
    p.Fill(
        [c](Vector2 q) {
            return Sdf::Box(q, c, {55, 55}, 25);
        },
        SdfPainter::VerticalGradient(Hex(0x2b3550, 0.92f), Hex(0x151b2c, 0.92f), 9, 119));
}

void Button(SdfPainter& p) {
    // Lift shifts the whole body: 0 spans y from 12 to 104, -6 spans 6 to 98. The darker body
    // therefore shows 6 pixels below the face, as the button's thickness.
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
}

void Round(SdfPainter& p) {
    Vector2 c = p.Center();
    p.Fill([c](Vector2 q) { return Sdf::Circle(q, c + Vector2(0, -5), 70); }, Color(0, 0, 0, 0.35f), 9);
    p.Fill([c](Vector2 q) { return Sdf::Circle(q, c, 72); },
           SdfPainter::VerticalGradient(Hex(0xdde2ea), Hex(0x9ea8b6), 8, 152));
    p.Fill([c](Vector2 q) { return Sdf::Circle(q, c, 64); },
           SdfPainter::VerticalGradient(Hex(0xffffff), Hex(0xe3e8ef), 16, 144));
    p.Fill(
        [c](Vector2 q) {
            // Multiplying by -1 turns the big circle inside out, so the intersection keeps what
            // lies in the small circle but outside the big one. With the centre at y = 80, the
            // gloss on the middle axis runs from 80 - 70 + 100 = 110 to 80 + 58 = 138.
            return Sdf::Intersect(Sdf::Circle(q, c, 58), Sdf::Circle(q, c + Vector2(0, -70), 100) * -1);
        },
        SdfPainter::VerticalGradient(Hex(0xffffff, 0.55f), Hex(0xffffff, 0), 90, 140));
}

void Ring(SdfPainter& p) {
    Vector2 c = p.Center();
    // The absolute distance to the circle less 5 leaves a band 10 pixels wide, from radius 61 to
    // 71.
    auto ring = [c](Vector2 q) { return std::abs(Sdf::Circle(q, c, 66)) - 5; };
    p.Fill(ring, Color(1, 1, 1, 0.5f), 14);
    p.Fill(ring, Color::White());
}

void Bar(SdfPainter& p) {
    auto pill = [](Vector2 q) { return Sdf::Box(q, {128, 24}, {124, 20}, 20); };
    p.Fill(pill, SdfPainter::VerticalGradient(Hex(0xffffff), Hex(0xd3d9e2), 4, 44));
    p.Fill([](Vector2 q) { return Sdf::Box(q, {128, 33}, {112, 5}, 5); }, Color(1, 1, 1, 0.55f));
}

void BarBack(SdfPainter& p) {
    p.Fill([](Vector2 q) { return Sdf::Box(q, {128, 24}, {127, 23}, 23); }, Hex(0xffffff, 0.3f));
    p.Fill(
        [](Vector2 q) {
            return Sdf::Box(q, {128, 24}, {124, 20}, 20);
        },
        SdfPainter::VerticalGradient(Hex(0x0d111c, 0.85f), Hex(0x232b3d, 0.85f), 4, 44));
}

void White(SdfPainter& p) {
    // A constant far below zero counts as deep inside everywhere, so the square has no edge to
    // soften.
    p.Fill([](Vector2) { return -1.0e6f; }, Color::White());
}

std::vector<BuiltInSprites::Recipe> MakeRecipes() {
    // Borders must enclose the rounded corners, or slicing would stretch them. Panel corners end
    // at 6 + 28 = 34 of 44 pixels, and the bar's round ends at 4 + 20 = 24 of exactly 24.
    return {
        {"white", 4, 4, Vector4(0), White},
        {"panel", 128, 128, Vector4(44), Panel},
        {"panel_dark", 128, 128, Vector4(44), DarkPanel},
        {"card", 128, 128, Vector4(44), Card},
        {"button", 160, 112, Vector4(44, 44, 44, 44), Button},
        {"round", 160, 160, Vector4(0), Round},
        {"ring", 160, 160, Vector4(0), Ring},
        {"bar", 256, 48, Vector4(24, 0, 24, 0), Bar},
        {"bar_back", 256, 48, Vector4(24, 0, 24, 0), BarBack},
    };
}

}  // namespace

const std::vector<BuiltInSprites::Recipe>& BuiltInSprites::All() {
    // Built on the first call and never changed, so pointers returned by Find stay valid until the
    // program's static objects are destroyed.
    static const std::vector<Recipe> recipes = MakeRecipes();
    return recipes;
}

const BuiltInSprites::Recipe* BuiltInSprites::Find(std::string_view name) {
    for (const Recipe& r : All()) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

}  // namespace Engine
