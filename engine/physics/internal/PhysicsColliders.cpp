// Colliders: their shapes, which body they belong to, and their poses.
#include "engine/physics/internal/PhysicsState.h"
#include "engine/physics/internal/PhysicsStateParts.h"

namespace Engine {

using namespace PhysicsParts;

// Nothing is built yet: the record only waits in `dirty` for Rebuild. The raw pointers taken here
// stay good after the move, since moving a unique_ptr leaves the record where it is.
void PhysicsState::AddCollider(Collider& component) {
    auto record = std::make_unique<ColliderRecord>();
    record->component = &component;
    record->transform = &component.GetTransform();
    record->order = nextOrder++;
    component._record = record.get();
    dirty.push_back(record.get());
    colliders.push_back(std::move(record));
    ++colliderChanges;
}

// Detach comes first, while the record still holds the shape that the body or the world refers to.
// The entry in `dirty` must go before the record does, or it would dangle.
void PhysicsState::RemoveCollider(ColliderRecord& r) {
    Detach(r);
    std::erase(dirty, &r);
    r.component->_record = nullptr;
    EraseRecord(colliders, r);
    ++colliderChanges;
}

// The flag keeps a marked record from being queued again until Rebuild clears it.
void PhysicsState::MarkDirty(ColliderRecord& r) {
    if (r.dirty) return;
    r.dirty = true;
    dirty.push_back(&r);
}

void PhysicsState::MarkSubtreeDirty(GameObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
        if (c->_record && c->_physics) MarkDirty(*c->_record);
    }
}

void PhysicsState::Detach(ColliderRecord& r) {
    if (r.owner) {
        BodyRecord& owner = *r.owner;
        // ApplyMass may have made this very shape the body's own, so the body goes back to its
        // compound before the shape is released below.
        UseShape(owner, owner.compound.get());
        owner.compound->removeChildShape(r.shape->shape.get());
        std::erase(owner.children, &r);
        owner.massDirty = true;
        massPending = true;
        r.owner = nullptr;
    }
    if (r.object) {
        // The world and the object hold plain pointers, so the object leaves the world first, then
        // is destroyed, and the shape goes last.
        world.removeCollisionObject(r.object.get());
        r.object.reset();
    }
    r.shape.reset();
}

// The centre is scaled axis by axis, then turned, then moved. With centre (0, 1, 0), scale (1, 2,
// 1), a quarter turn about z and position (5, 0, 0), the offset (0, 2, 0) becomes (-2, 0, 0) and
// the pose lies at (3, 0, 0).
btTransform PhysicsState::ColliderPose(const ColliderRecord& r) const {
    Vector3 offset = r.component->Center() * r.transform->LossyScale();
    Quaternion rotation = r.transform->Rotation();
    return ToBullet(r.transform->Position() + rotation * offset, rotation);
}

void PhysicsState::Rebuild(ColliderRecord& r) {
    // Whether the collider's pose is watched on its own is settled anew below.
    ++rebuilds;
    Detach(r);
    r.dirty = false;
    Collider& c = *r.component;
    r.scale = AbsScale(*r.transform);
    r.key = c.Key();
    r.shape = c.CreateShape(r.scale);
    r.shape->shape->setUserPointer(&r);
    r.seenVersion = r.transform->Version();
    BodyRecord* body = AttachedRecord(c);
    // Only solid convex colliders join the body's compound. A trigger or a concave one under a
    // body gets its own kinematic object further down.
    if (body && !c.IsTrigger() && c.IsConvex()) {
        r.owner = body;
        r.watchPose = body->transform != r.transform;
        // On the body's own object the offset is exact, so that a centred collider can stand alone.
        btTransform relative =
            r.watchPose ? BodyPose(*body).inverse() * ColliderPose(r)
                        : btTransform(btQuaternion::getIdentity(),
                                      ToBullet(c.Center() * r.transform->LossyScale()) - body->centerOfMass);
        // Children are placed relative to the centre of mass, not the transform: a centre at y = 1
        // with the centre of mass at y = 0.25 gives 0.75. ApplyMass shifts them again once the new
        // centre is known.
        body->compound->addChildShape(relative, r.shape->shape.get());
        body->children.push_back(&r);
        body->massDirty = true;
        massPending = true;
        return;
    }
    r.watchPose = true;
    r.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *r.object;
    object.setCollisionShape(r.shape->shape.get());
    object.setUserIndex(ColliderObject);
    object.setUserPointer(&r);
    object.setWorldTransform(ColliderPose(r));
    // PushColliderPose reads this flag back to tell whether the object was built as a body's
    // follower or as scenery.
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    if (body) {
        // Kept awake, so that updateAabbs does not pass over it.
        object.setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(&object, KinematicGroup, AllGroups & ~(StaticGroup | KinematicGroup));
    } else {
        // Scenery never wakes anything: a pair of it and a sleeping body costs nothing.
        object.setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&object, StaticGroup, AllGroups & ~(StaticGroup | KinematicGroup));
    }
}

void PhysicsState::PushColliderPose(ColliderRecord& r) {
    r.seenVersion = r.transform->Version();
    // Moved into or out of a body's hierarchy, or rescaled: build afresh.
    BodyRecord* body = AttachedRecord(*r.component);
    BodyRecord* owner = body && !r.component->IsTrigger() && r.component->IsConvex() ? body : nullptr;
    bool followsBody = r.object && r.object->isKinematicObject();
    // The owner alone is not enough: a static trigger moved under a body has no owner before or
    // after, yet must turn kinematic. There followsBody is false while a body exists, so it is
    // rebuilt.
    bool placed = r.owner == owner && (owner || followsBody == (body != nullptr));
    if (!placed || AbsScale(*r.transform) != r.scale) {
        MarkDirty(r);
        return;
    }
    // The child is found by its shape's address, as the record keeps no index into the compound.
    if (r.owner) {
        btCompoundShape& compound = *r.owner->compound;
        btTransform relative = BodyPose(*r.owner).inverse() * ColliderPose(r);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            if (compound.getChildShape(i) == r.shape->shape.get())
                compound.updateChildTransform(i, relative, true);
        }
        world.updateSingleAabb(r.owner->body.get());
    } else {
        // Scenery sleeps: what rested on it must notice that it moved.
        if (r.object->isStaticObject()) WakeNeighbours(*r.object);
        r.object->setWorldTransform(ColliderPose(r));
        world.updateSingleAabb(r.object.get());
    }
}

}  // namespace Engine
