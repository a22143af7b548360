/*
 * Declares a collider whose shape is a sphere, described by a radius and the centre from its base.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    std::unique_ptr<ColliderShape> CreateShape(const Vector3& scale) const override;
    // Changing the radius or the centre gives another key.
    ShapeKey Key() const override { return {_radius, _center.x, _center.y, _center.z}; }

    static void Describe(FieldBuilder<SphereCollider>& f);

private:
    float _radius = 0.5f;
};

}  // namespace Engine
