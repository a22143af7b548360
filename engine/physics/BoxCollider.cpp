/*
 * Builds a box's Bullet shape from its size and the object's scale, and can also give the box as
 * plain triangles. The setter reports a change only when the value differs, so setting the same
 * size again costs nothing.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/internal/PhysicsState.h"

namespace Engine {

void BoxCollider::SetSize(const Vector3& size) {
    if (_size == size) return;
    _size = size;
    ShapeChanged();
}

std::unique_ptr<ColliderShape> BoxCollider::CreateShape(const Vector3& scale) const {
    auto shape = std::make_unique<ColliderShape>();
    // Bullet takes half extents. The absolute value admits mirrored scales, and the floor keeps a
    // flat box from having no thickness.
    Vector3 half = glm::max(glm::abs(_size * scale) * 0.5f, Vector3(1e-4f));
    // For a box 0.02 thick the smallest half extent is 0.01, so its margin becomes 0.005 instead
    // of 0.04.
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet's default margin would round thin boxes; keep it inside small boxes.
    box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    shape->shape = std::move(box);
    return shape;
}

bool BoxCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const Transform& t = GetTransform();
    int first = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of `i` pick the side on x, y and z: corner 5 is +x, -y, +z.
        Vector3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        vertices.push_back(t.TransformPoint(_center + corner * _size));
    }
    // Two triangles per face, wound counter-clockwise seen from outside.
    static const int faces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    // Offset by `first`, since the lists may already hold other geometry.
    for (int index : faces) indices.push_back(first + index);
    return true;
}

void BoxCollider::Describe(FieldBuilder<BoxCollider>& f) {
    DescribeCollider(f);
    f.Field("size", &BoxCollider::_size);
}

}  // namespace Engine
