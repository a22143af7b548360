#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderShape;
struct ColliderRecord;

// The shape an object takes part in physics with. Without a rigid body up its hierarchy it is static
// scenery; with one it moves with that body. Its object's layer decides which queries see it.
class Collider : public Component {
public:
    // The numbers a shape is built from; the physics world rebuilds the shape when they change.
    using ShapeKey = std::array<float, 8>;

    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);

    // The nearest rigid body on this object or up its hierarchy.
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // Built by the physics world, for the collider's world scale; the shape is centred on `Center()`.
    virtual std::unique_ptr<ColliderShape> CreateShape(const Vector3& scale) const = 0;
    virtual ShapeKey Key() const = 0;
    // Whether the shape may be part of a moving body (triangle meshes may not).
    virtual bool IsConvex() const { return true; }
    // Adds the collider's surface as world-space triangles (for navigation baking); false if it has none.
    virtual bool AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

protected:
    // Fields that shape the collider changed: rebuild before the next step or query.
    void ShapeChanged();
    // The editor fields every collider has.
    template <class T>
    static void DescribeCollider(FieldBuilder<T>& f) {
        f.Field("isTrigger", static_cast<bool T::*>(&Collider::_isTrigger))
            .Field("center", static_cast<Vector3 T::*>(&Collider::_center));
    }

    bool _isTrigger = false;
    Vector3 _center{0};

private:
    friend class PhysicsWorld;
    friend struct PhysicsState;
    PhysicsWorld* _physics = nullptr;
    ColliderRecord* _record = nullptr;
};

}  // namespace Engine
