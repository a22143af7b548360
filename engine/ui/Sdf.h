#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// Signed distances to 2D shapes (negative inside), the building blocks of sprite recipes.
class Sdf {
public:
    static float Circle(Vector2 p, Vector2 center, float radius);
    static float Box(Vector2 p, Vector2 center, Vector2 halfSize, float cornerRadius = 0);
    static float Segment(Vector2 p, Vector2 a, Vector2 b);
    static float Polygon(Vector2 p, const std::vector<Vector2>& points);
    // A heart with its bottom tip at `tip`, about `size` tall.
    static float Heart(Vector2 p, Vector2 tip, float size);
    // Side `angleDegrees` of the line through `center`: negative counter-clockwise of it.
    static float HalfPlane(Vector2 p, Vector2 center, float angleDegrees);

    static float Union(float a, float b) { return a < b ? a : b; }
    static float Intersect(float a, float b) { return a > b ? a : b; }
    static float Subtract(float a, float b) { return Intersect(a, -b); }
    static float SmoothUnion(float a, float b, float k);

    // A closed smooth curve through the points (Catmull-Rom), as a polygon.
    static std::vector<Vector2> SmoothOutline(const std::vector<Vector2>& points, int samplesPerSpan = 12);
    // The outline of a circle pulled to a point, as a polygon.
    static std::vector<Vector2> Teardrop(Vector2 center, float radius, Vector2 tip, int samples = 64);
    // Maps points from a unit design space (-1..1) into pixels around `center`.
    static std::vector<Vector2> Place(const std::vector<Vector2>& points, Vector2 center, float halfSize);
};

}  // namespace Engine
