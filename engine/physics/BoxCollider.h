/*
 * Declares a box collider whose size is in local units, before the object's scale.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    Vector3 Size() const { return _size; }
    void SetSize(const Vector3& size);

    std::unique_ptr<ColliderShape> CreateShape(const Vector3& scale) const override;
    // Size and centre only: the scale is not in the key, so equal keys alone do not mean equal
    // shapes.
    ShapeKey Key() const override { return {_size.x, _size.y, _size.z, _center.x, _center.y, _center.z}; }
    bool AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

    static void Describe(FieldBuilder<BoxCollider>& f);

private:
    Vector3 _size{1};
};

}  // namespace Engine
