/*
 * Measures how far a point lies from a shape's edge, negative inside, and builds point lists for
 * curved outlines. Nothing here keeps state. Lists from SmoothOutline and Teardrop can go through
 * Place into pixels and then into Polygon, which turns them into a distance.
 */
#include "engine/ui/Sdf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Sdf::Circle(Vector2 p, Vector2 center, float radius) {
    return glm::length(p - center) - radius;
}

float Sdf::Box(Vector2 p, Vector2 center, Vector2 halfSize, float cornerRadius) {
    // q is measured from the corner circle's centre: 13 to the right of the middle of a box with
    // half size 10 and corner 2, q is (5, -8), so the distance is 5 + 0 - 2 = 3.
    Vector2 q = glm::abs(p - center) - halfSize + cornerRadius;
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float Sdf::Segment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

float Sdf::Polygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    // j trails i and starts at the last point, which closes the outline. d stays squared until the
    // one root at the end, and s flips at each edge crossed level with p, so winding does not
    // matter. The list must not be empty.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i];
        Vector2 w = p - v[i];
        Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Sdf::Heart(Vector2 p, Vector2 tip, float size) {
    Vector2 q = (p - tip) / size;
    q.x = std::abs(q.x);
    float d;
    if (q.y + q.x > 1.0f) {
        d = glm::length(q - Vector2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f;
    } else {
        Vector2 a = q - Vector2(0, 1);
        Vector2 b = q - 0.5f * std::max(q.x + q.y, 0.0f);
        d = std::sqrt(std::min(glm::dot(a, a), glm::dot(b, b))) * (q.x - q.y < 0 ? -1.0f : 1.0f);
    }
    return d * size;
}

float Sdf::HalfPlane(Vector2 p, Vector2 center, float angleDegrees) {
    float a = angleDegrees * Math::Deg2Rad;
    Vector2 normal(std::sin(a), -std::cos(a));
    return glm::dot(p - center, normal);
}

float Sdf::SmoothUnion(float a, float b, float k) {
    // Equal distances give h = 0.5 and sink by k / 4; once they differ by k or more, the smaller
    // comes back unchanged.
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1 - h);
}

std::vector<Vector2> Sdf::SmoothOutline(const std::vector<Vector2>& points, int samplesPerSpan) {
    std::vector<Vector2> out;
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 p0 = points[(i + n - 1) % n], p1 = points[i], p2 = points[(i + 1) % n],
                p3 = points[(i + 2) % n];
        for (int s = 0; s < samplesPerSpan; ++s) {
            // t stops short of 1, since the next span starts with that point; a repeat would give
            // Polygon an edge of zero length to divide by.
            float t = static_cast<float>(s) / samplesPerSpan, t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    return out;
}

std::vector<Vector2> Sdf::Teardrop(Vector2 center, float radius, Vector2 tip, int samples) {
    Vector2 axis = tip - center;
    float distance = glm::length(axis);
    float base = std::atan2(axis.y, axis.x);
    // With radius 1 and distance 2 this is 60 degrees: the arc starts there, sweeps 240 degrees
    // and ends where the other tangent leaves for the tip.
    float tangent = std::acos(std::clamp(radius / distance, -1.0f, 1.0f));
    std::vector<Vector2> out{tip};
    for (int i = 0; i <= samples; ++i) {
        float a = base + tangent + (2 * glm::pi<float>() - 2 * tangent) * static_cast<float>(i) / samples;
        out.push_back(center + radius * Vector2(std::cos(a), std::sin(a)));
    }
    return out;
}

std::vector<Vector2> Sdf::Place(const std::vector<Vector2>& points, Vector2 center, float halfSize) {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (Vector2 p : points) out.push_back(center + p * halfSize);
    return out;
}

}  // namespace Engine
