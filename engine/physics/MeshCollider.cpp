/*
 * Holds a triangle mesh set from code and turns it into a Bullet shape or into world-space
 * triangles. SetMesh checks and stores the arrays, then announces the change; CreateShape and
 * AppendTriangles both work from those stored arrays.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/internal/PhysicsState.h"

namespace Engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    int count = static_cast<int>(vertices.size());
    bool valid = indices.size() % 3 == 0;
    for (int index : indices) valid = valid && index >= 0 && index < count;
    if (!valid) {
        Log::Error("mesh collider of '" + GetGameObject().Name() +
                   "': indices must come in threes and name existing vertices; the mesh is left as it was");
        return;
    }
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    // Key() carries this number in place of the vertices, so without the step a new mesh would
    // have the same key as the old one.
    ++_revision;
    ShapeChanged();
}

std::unique_ptr<ColliderShape> MeshCollider::CreateShape(const Vector3& scale) const {
    auto shape = std::make_unique<ColliderShape>();
    if (_indices.empty()) {
        // Nothing to collide with, but the collider still needs a place in the world.
        shape->shape = std::make_unique<btEmptyShape>();
        return shape;
    }
    shape->vertices.reserve(_vertices.size() * 3);
    for (const Vector3& v : _vertices) {
        Vector3 p = v * scale;
        shape->vertices.insert(shape->vertices.end(), {p.x, p.y, p.z});
    }
    // Bullet's vertex array keeps pointers and copies nothing, so the shape owns its scaled
    // vertices and its indices; a later SetMesh then cannot pull them away from under it.
    shape->indices = _indices;
    shape->mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(_indices.size() / 3), shape->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(_vertices.size()), shape->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    shape->shape = std::make_unique<btBvhTriangleMeshShape>(shape->mesh.get(), true);
    return shape;
}

bool MeshCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const Transform& t = GetTransform();
    // Indices must count from the vertices already in the list: with 4 there, this mesh's triangle
    // 0, 1, 2 is added as 4, 5, 6.
    int first = static_cast<int>(vertices.size());
    for (const Vector3& v : _vertices) vertices.push_back(t.TransformPoint(v + _center));
    for (int index : _indices) indices.push_back(first + index);
    return !_indices.empty();
}

void MeshCollider::Describe(FieldBuilder<MeshCollider>& f) {
    DescribeCollider(f);
    f.Copied("vertices", &MeshCollider::_vertices)
        .Copied("indices", &MeshCollider::_indices)
        .Copied("revision", &MeshCollider::_revision);
}

}  // namespace Engine
