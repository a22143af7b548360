/*
 * Declares a capsule collider that stands upright by default, 2 high and 1 wide, along with the
 * names its axis goes by in described fields.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A cylinder with round caps along one local axis; `Height()` includes the caps.
class CapsuleCollider final : public Collider {
public:
    // The values 0, 1 and 2 also index a vector's components in CreateShape, so their order must
    // stay.
    enum class Axis { X, Y, Z };

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    Axis Direction() const { return _direction; }
    void SetDirection(Axis direction);

    std::unique_ptr<ColliderShape> CreateShape(const Vector3& scale) const override;
    ShapeKey Key() const override {
        // The axis fits exactly in a float.
        return {_radius, _height, static_cast<float>(_direction), _center.x, _center.y, _center.z};
    }

    static void Describe(FieldBuilder<CapsuleCollider>& f);

private:
    float _radius = 0.5f;
    float _height = 2;
    Axis _direction = Axis::Y;
};

// The numbers must match the enumerators' values.
inline EnumNames DescribeEnum(CapsuleCollider::Axis) {
    return {{"X", 0}, {"Y", 1}, {"Z", 2}};
}

}  // namespace Engine
