#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

// A static triangle mesh for scenery, set from code (local vertices, three indices per triangle).
// On an object with a rigid body it follows the body's object but does not push anything.
class MeshCollider final : public Collider {
public:
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }

    std::unique_ptr<ColliderShape> CreateShape(const Vector3& scale) const override;
    ShapeKey Key() const override { return {static_cast<float>(_revision), _center.x, _center.y, _center.z}; }
    bool IsConvex() const override { return false; }
    bool AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

    static void Describe(FieldBuilder<MeshCollider>& f);

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _indices;
    uint32_t _revision = 0;
};

}  // namespace Engine
