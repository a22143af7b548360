/*
 * Stores each transform's local pose and works out its world matrix, inverse, rotation and scale
 * only when they are read. Setters write local values and mark the transform and its descendants
 * dirty; a getter whose bit is set recomputes from the parent and clears that bit. World-space
 * setters first convert to the parent's space and then use the local ones. The getters are const
 * but write these caches, so even reads change shared state.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

template <uint8_t Bits>
void Transform::MarkDirty(uint64_t batch) {
    // A batch of its own leaves the walk below one test fewer per transform.
    if (batch == 0) batch = NewPoseBatch();
    // Marked in this batch and not read since: so is everything below it.
    if (MarkSelf<Bits>(batch)) MarkChildren<Bits>(batch);
}

template <uint8_t Bits>
void Transform::MarkChildren(uint64_t batch) {
    // Two levels a call: leaves (most of a body's parts) and their parents are marked here rather than
    // through a call each. Still depth first, in the same order.
    for (Transform* child : _children) {
        // A child already marked in this batch and not read since has its whole subtree marked
        // too, so the walk skips it.
        if (!child->MarkSelf<Bits>(batch)) continue;
        for (Transform* grandchild : child->_children) {
            if (grandchild->MarkSelf<Bits>(batch) && !grandchild->_children.empty())
                grandchild->MarkChildren<Bits>(batch);
        }
    }
}

// The template bodies live in this file, so the bit sets that callers elsewhere may use are
// instantiated here; another set would not link.
template void Transform::MarkDirty<Transform::AllDirty>(uint64_t batch);
template void Transform::MarkDirty<Transform::MovedDirty>(uint64_t batch);

void Transform::SetLocalPosition(const Vector3& p, uint64_t batch) {
    _localPosition = p;
    MarkDirty<MovedDirty>(batch);
}

void Transform::SetLocalRotation(const Quaternion& q, uint64_t batch) {
    _localRotation = glm::normalize(q);
    MarkDirty<MovedDirty>(batch);
}

void Transform::SetLocalScale(const Vector3& s, uint64_t batch) {
    _localScale = s;
    // Scale needs every bit, because the cached world scales below depend on it as well as the
    // matrices.
    MarkDirty(batch);
}

const Matrix4& Transform::LocalToWorldMatrix() const {
    if (_dirty & WorldDirty) {
        // Translation * rotation * scale, written out: the same numbers without two full products.
        Matrix4 local = glm::mat4_cast(_localRotation);
        local[0] *= _localScale.x;
        local[1] *= _localScale.y;
        local[2] *= _localScale.z;
        local[3] = Vector4(_localPosition, 1);
        // Asking the parent first cleans the chain up to the nearest clean ancestor. MarkSelf
        // relies on this: a clean transform cannot sit under one whose matrix is still dirty.
        _world = _parent ? _parent->LocalToWorldMatrix() * local : local;
        _dirty &= ~WorldDirty;
    }
    return _world;
}

const Matrix4& Transform::WorldToLocalMatrix() const {
    if (_dirty & InverseDirty) {
        _inverse = glm::inverse(LocalToWorldMatrix());
        _dirty &= ~InverseDirty;
    }
    return _inverse;
}

Vector3 Transform::Position() const {
    return Vector3(LocalToWorldMatrix()[3]);
}

Vector3 Transform::LocalPositionFor(const Vector3& p) const {
    return _parent ? _parent->InverseTransformPoint(p) : p;
}

Quaternion Transform::LocalRotationFor(const Quaternion& q) const {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    return _parent ? glm::inverse(_parent->Rotation()) * q : q;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(LocalPositionFor(p));
}

Quaternion Transform::Rotation() const {
    if (_dirty & RotationDirty) {
        // Normalizing at each level keeps rounding errors from growing down a deep chain.
        _rotation = _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
        _dirty &= ~RotationDirty;
    }
    return _rotation;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(LocalRotationFor(q));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q, uint64_t batch) {
    // Both come from the parent's pose, which marking this one leaves alone: one mark for the two.
    _localPosition = LocalPositionFor(p);
    SetLocalRotation(LocalRotationFor(q), batch);
}

Vector3 Transform::LossyScale() const {
    if (_dirty & ScaleDirty) {
        // Scales multiply per axis and ignore rotation: 2 over 3 on x gives 6. Under a rotated
        // parent with uneven scale this only approximates the real stretch.
        _lossyScale = _parent ? _parent->LossyScale() * _localScale : _localScale;
        _dirty &= ~ScaleDirty;
    }
    return _lossyScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(LocalToWorldMatrix() * Vector4(p, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocalMatrix() * Vector4(p, 1));
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // A Self offset is rotated but not scaled, so (0, 0, 1) moves one world unit forward whatever
    // the object's scale.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = Math::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case below
        // multiplies on the left.
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 d = target - Position();
    // A target at practically the same position gives no direction, so the rotation is kept.
    if (glm::length(d) > 1e-6f) SetRotation(Math::LookRotation(d, up));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

int Transform::SiblingIndex() const {
    if (!_parent) {
        const Scene* scene = GetGameObject().GetScene();
        // A root's siblings are the root objects of its scene; without a scene the index is 0.
        if (!scene) return 0;
        auto& roots = scene->RootObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), &GetGameObject()) - roots.begin());
    }
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // Clamped after the removal, so the largest index is the last place: of three children two
    // remain, and 5 becomes 2. Sibling order does not affect poses, so nothing is marked dirty.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->GetGameObject().Name() == head) {
            if (slash == std::string_view::npos) return child;
            // If the rest of the path is not under this child, the search goes on to later
            // siblings of the same name.
            if (Transform* found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        // A transform counts as a child of itself, and a null ancestor gives false.
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::Depth() const {
    int depth = 0;
    for (const Transform* t = _parent; t; t = t->_parent) ++depth;
    return depth;
}

bool Transform::CanHold(const Transform& child) const {
    // Levels allowed below the child itself. Under a parent at depth 98 that is 100 - 98 - 1 = 1,
    // so the child may have children but no grandchildren. The explicit stack measures the subtree
    // without recursion.
    const int room = MaxDepth - Depth() - 1;
    std::vector<std::pair<const Transform*, int>> stack{{&child, 0}};
    while (!stack.empty()) {
        auto [t, below] = stack.back();
        stack.pop_back();
        if (below > room) return false;
        for (const Transform* c : t->_children) stack.emplace_back(c, below + 1);
    }
    return true;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Nothing happens for the same parent, for itself, or for a parent from its own subtree, which
    // would close a loop.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
    GameObject& object = GetGameObject();
    if (parent && !parent->CanHold(*this)) {
        Log::Error("object '" + object.Name() + "' stays where it is: under '" +
                   parent->GetGameObject().Name() + "' the hierarchy would be deeper than " +
                   std::to_string(MaxDepth) + " levels");
        return;
    }
    // The world pose must be read before _parent changes, because the getters compute through it.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();

    if (_parent) {
        std::erase(_parent->_children, this);
    } else {
        object.GetWorld().RemoveRoot(object);
    }
    _parent = parent;
    ++_pathChanges;
    if (parent) parent->_children.push_back(this);
    object.GetWorld().PlaceInScene(object);
    if (worldPositionStays) {
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1);
        // Divides by the parent's scale with its sign put back: world scale 6 under -2 gives 6 / 2
        // * -1 = -3. The lower bound avoids dividing by zero; a parent scale of 0 gives 0.
        _localScale = scale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) * glm::sign(parentScale);
        _localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * rotation) : rotation;
        _localPosition = parent ? parent->InverseTransformPoint(position) : position;
    }
    // Needed in both cases: with worldPositionStays false the local values are kept, and the world
    // pose follows the new parent.
    MarkDirty();
    object.RefreshActive();
}

Transform::WorldPose Transform::Pose() const {
    return {PositionFromParent(), Rotation()};
}

Vector3 Transform::PositionFromParent() const {
    // A clean matrix already holds the position, and a root's local position is its world
    // position; neither case needs the parent.
    if (!(_dirty & WorldDirty)) return Vector3(_world[3]);
    if (!_parent) return _localPosition;
    // The last column of the parent's matrix times the local one, added up in glm's order (in whole
    // columns, which the compiler does four lanes at a time).
    const Matrix4& parent = _parent->LocalToWorldMatrix();
    return Vector3(parent[0] * _localPosition.x + parent[1] * _localPosition.y +
                   parent[2] * _localPosition.z + parent[3]);
}

}  // namespace Engine
