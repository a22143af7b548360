/*
 * Builds a Bullet capsule from a radius, a full height and a local axis. Each setter calls
 * ShapeChanged only for a new value, and CreateShape works out the scaled measures afresh from the
 * fields.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/internal/PhysicsState.h"

namespace Engine {

void CapsuleCollider::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (_height == height) return;
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    if (_direction == direction) return;
    _direction = direction;
    ShapeChanged();
}

std::unique_ptr<ColliderShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    auto shape = std::make_unique<ColliderShape>();
    int along = static_cast<int>(_direction);
    // The cross-section must stay round, so the larger scale of the other two axes wins. For Y (1)
    // these are 2 and 3 % 3 = 0, that is Z and X.
    float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    float radius = std::max(_radius * across, 1e-4f);
    // The straight part between the caps; a capsule shorter than its width is a sphere.
    float straight = std::max(_height * scale[along] - 2 * radius, 0.0f);
    // Bullet wants the height without the caps. The defaults (radius 0.5, height 2) at scale 1
    // leave 1 straight; at scale (2, 1, 2) the radius is 1 and nothing straight is left.
    switch (_direction) {
        case Axis::X:
            shape->shape = std::make_unique<btCapsuleShapeX>(radius, straight);
            break;
        case Axis::Y:
            shape->shape = std::make_unique<btCapsuleShape>(radius, straight);
            break;
        case Axis::Z:
            shape->shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
            break;
    }
    return shape;
}

void CapsuleCollider::Describe(FieldBuilder<CapsuleCollider>& f) {
    DescribeCollider(f);
    f.Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
}

}  // namespace Engine
