#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent.
class Transform final : public Component {
public:
    // Hierarchies stay shallow enough for the recursive walks over them (poses, activation, copies).
    static constexpr int MaxDepth = 100;

    // A `batch` (from NewPoseBatch) poses many transforms at once, as an animation frame does: within
    // it a transform and those below it are marked as moved once however many of them are set, so
    // their versions move once per batch.
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p, uint64_t batch = 0);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q, uint64_t batch = 0);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s, uint64_t batch = 0);
    static uint64_t NewPoseBatch() { return ++_poseBatches; }
    Vector3 LocalEulerAngles() const { return Math::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q, uint64_t batch = 0);
    Vector3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Math::Forward; }
    Vector3 Right() const { return Rotation() * Math::Right; }
    Vector3 Up() const { return Rotation() * Math::Up; }

    const Matrix4& LocalToWorldMatrix() const;
    const Matrix4& WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& target, const Vector3& up = Math::Up);

    Transform* Parent() const { return _parent; }
    // Keeps the world pose by default, as the editor does.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    // Parents above this transform.
    int Depth() const;
    // Whether `child` with its descendants fits under this transform within MaxDepth.
    bool CanHold(const Transform& child) const;

    // Increases whenever the world pose changes, also through a parent.
    uint64_t Version() const { return _version; }
    // Increases whenever any transform's world pose changes: a caller that saw the same count has
    // nothing to look for.
    static uint64_t Changes() { return _changes; }
    // Increases whenever an object is renamed or moves to another parent: an object found by its path
    // under a root is still at that path while the count stays the same.
    static uint64_t PathChanges() { return _pathChanges; }

private:
    friend class GameObject;
    friend class World;
    // What of the world pose is to be worked out again, as bits of one byte: a mark sets and tests
    // them all at once. A move leaves the world scale alone.
    enum Dirty : uint8_t {
        WorldDirty = 1,
        RotationDirty = 2,
        ScaleDirty = 4,
        InverseDirty = 8,
        MovedDirty = WorldDirty | RotationDirty | InverseDirty,
        AllDirty = 15
    };
    // Batch 0 marks always (as a batch of its own); another marks once per batch what has not been
    // read since. The bits are fixed per caller, so that marking a large body costs no more for them.
    template <uint8_t Bits = AllDirty>
    void MarkDirty(uint64_t batch = 0);
    // Marks this one alone, unless the batch (never 0 here) has; whether it did. A read clears a bit of
    // each transform above the one read, so bits still set here are still set everywhere below.
    template <uint8_t Bits>
    bool MarkSelf(uint64_t batch) {
        if (_markedBatch == batch && (_dirty & Bits) == Bits) return false;
        _markedBatch = batch;
        _dirty |= Bits;
        ++_version;
        ++_changes;
        return true;
    }
    template <uint8_t Bits>
    void MarkChildren(uint64_t batch);
    // The local pose that puts this transform at a world position or rotation under its parent.
    Vector3 LocalPositionFor(const Vector3& p) const;
    Quaternion LocalRotationFor(const Quaternion& q) const;

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1};
    mutable uint8_t _dirty = AllDirty;
    mutable Matrix4 _world{1};
    // Its inverse, once per move: a parent that stays still places its children from the world
    // without inverting its matrix again each time.
    mutable Matrix4 _inverse{1};
    // The world rotation, worked out once per move: physics and animation read it often.
    mutable Quaternion _rotation{1, 0, 0, 0};
    // Likewise the world scale, which would otherwise multiply up the whole chain of parents each time.
    mutable Vector3 _lossyScale{1};
    uint64_t _version = 0;
    uint64_t _markedBatch = 0;
    static inline uint64_t _changes = 0;
    static inline uint64_t _pathChanges = 0;
    static inline uint64_t _poseBatches = 0;

public:
    // The world position and rotation together, with the bits of Position() and Rotation(). The
    // position comes from the parent's matrix alone: this transform's own matrix is left for a reader
    // that needs it, which a physics body's limb read at every step seldom has.
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
    };
    WorldPose Pose() const;

private:
    Vector3 PositionFromParent() const;
};

}  // namespace Engine
