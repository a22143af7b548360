/*
 * Turns a sprite or plain colour into quads and triangles for the element's rectangle. Populate
 * takes the tinted colour and sets the mesh's image, then adds a single quad or hands over to the
 * sliced or filled path, which passes radial fills on to PopulateRadial. Fills cut positions and
 * texture coordinates by the same share, so they uncover the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/UiMesh.h"

namespace Engine {

namespace {
const UiRect kFullUv{{0, 0}, {1, 1}};
}

void Image::Describe(FieldBuilder<Image>& f) {
    DescribeGraphic(f);
    f.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

void Image::Populate(UiMesh& mesh, const UiNode& node) {
    Color c = DrawColor();
    if (c.a <= 0) return;
    mesh.SetImage(sprite ? &sprite->Pixels() : nullptr);
    // Slicing reads the sprite's borders, so without a sprite this type falls through to the plain
    // quad.
    if (type == ImageType::Sliced && sprite) {
        PopulateSliced(mesh, node, c);
    } else if (type == ImageType::Filled) {
        PopulateFilled(mesh, node, c);
    } else {
        UiRect r = node.rect;
        if (preserveAspect && sprite) {
            // Fit the sprite's proportions inside the rectangle, centred.
            Vector2 size = r.Size(), s = sprite->Size();
            // The smaller ratio fits both ways: a 100 by 50 sprite in a 200 by 200 rectangle gets
            // 2 and covers 200 by 100.
            float k = std::min(size.x / s.x, size.y / s.y);
            Vector2 half = s * k * 0.5f;
            r = {r.Center() - half, r.Center() + half};
        }
        mesh.AddQuad(node, r, kFullUv, c);
    }
}

void Image::PopulateSliced(UiMesh& mesh, const UiNode& node, const Color& c) const {
    const UiRect& r = node.rect;
    Vector4 px = sprite->Border();
    Vector2 size = sprite->Size();
    // A multiplier of 2 halves the drawn borders; zero or less counts as 1.
    float k = pixelsPerUnitMultiplier > 0 ? 1 / pixelsPerUnitMultiplier : 1;
    Vector4 b = px * k;
    // Borders wider than the rectangle shrink together so that the corners still meet.
    float sx = std::min(1.0f, r.Size().x / std::max(b.x + b.z, 1e-6f));
    // Each axis shrinks on its own: two borders of 20 in a height of 20 give 0.5, so 10 each. The
    // tiny floor avoids dividing by zero without borders.
    float sy = std::min(1.0f, r.Size().y / std::max(b.y + b.w, 1e-6f));
    std::array<float, 4> xs{r.min.x, r.min.x + b.x * sx, r.max.x - b.z * sx, r.max.x};
    std::array<float, 4> ys{r.min.y, r.min.y + b.y * sy, r.max.y - b.w * sy, r.max.y};
    // Texture cuts use the unscaled borders, so shrunken corners still show their whole picture.
    std::array<float, 4> us{0, px.x / size.x, 1 - px.z / size.x, 1};
    std::array<float, 4> vs{0, px.y / size.y, 1 - px.w / size.y, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad(node, {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}},
                         {{us[i], vs[j]}, {us[i + 1], vs[j + 1]}}, c);
        }
    }
}

void Image::PopulateFilled(UiMesh& mesh, const UiNode& node, const Color& c) const {
    float amount = Math::Clamp01(fillAmount);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(mesh, node, c, amount);
        return;
    }
    UiRect r = node.rect, uv = kFullUv;
    int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // With origin 1 and an amount of 0.25, the last quarter stays, with texture coordinates from
    // 0.75 to 1. Other origins fill from the low end.
    if (fillOrigin == 1) {
        r.min[axis] = r.max[axis] - (r.max[axis] - r.min[axis]) * amount;
        uv.min[axis] = 1 - amount;
    } else {
        r.max[axis] = r.min[axis] + (r.max[axis] - r.min[axis]) * amount;
        uv.max[axis] = amount;
    }
    mesh.AddQuad(node, r, uv, c);
}

void Image::PopulateRadial(UiMesh& mesh, const UiNode& node, const Color& c, float amount) const {
    // Angles are taken in the rectangle squeezed to a square, so that each quarter of the fill
    // covers a quarter of the rectangle.
    static constexpr float kOriginAngles[] = {-90, 0, 90, 180};
    float start = kOriginAngles[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = 360 * amount;
    // Distances along the sweep of the start, the corners passed and the end.
    std::vector<float> steps{0};
    for (float corner = 45; corner < 360; corner += 90) {
        // Adding 720 keeps the value positive for fmod. Clockwise from -90, the corner at 225
        // gives -315 + 720 = 405, so it lies 45 degrees along.
        float along = std::fmod((corner - start) * dir + 720, 360.0f);
        if (along > 0 && along < sweep) steps.push_back(along);
    }
    steps.push_back(sweep);
    // Corners were found by angle, not in the order the sweep meets them.
    std::sort(steps.begin(), steps.end());

    const UiRect& r = node.rect;
    Vector2 center = r.Center(), half = r.Size() * 0.5f;
    auto edge = [&](float degrees) {
        float a = degrees * Math::Deg2Rad;
        Vector2 d(std::cos(a), std::sin(a));
        // Dividing by the larger component pushes the direction out to the square's edge. Corners
        // need steps of their own, or a triangle would cut across them.
        Vector2 n = d / std::max(std::abs(d.x), std::abs(d.y));
        return mesh.Vertex(node, center + n * half, Vector2(0.5f) + n * 0.5f, c);
    };
    UiVertex hub = mesh.Vertex(node, center, Vector2(0.5f), c);
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        mesh.AddTriangle(hub, edge(start + dir * steps[i]), edge(start + dir * steps[i + 1]));
    }
}

}  // namespace Engine
