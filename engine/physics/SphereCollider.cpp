/*
 * Turns a radius and a scale into a Bullet sphere, and reports a changed radius through
 * ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/internal/PhysicsState.h"

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<ColliderShape> SphereCollider::CreateShape(const Vector3& scale) const {
    auto shape = std::make_unique<ColliderShape>();
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2) gives
    // 1.5.
    float largest = std::max({scale.x, scale.y, scale.z});
    shape->shape = std::make_unique<btSphereShape>(std::max(_radius * largest, 1e-4f));
    return shape;
}

void SphereCollider::Describe(FieldBuilder<SphereCollider>& f) {
    DescribeCollider(f);
    f.Field("radius", &SphereCollider::_radius);
}

}  // namespace Engine
