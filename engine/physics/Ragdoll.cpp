/*
 * Switches a set of rigid bodies between following their transforms and moving under physics.
 * Awake settles the list of limbs, marks each as belonging to this ragdoll, records the local
 * poses and then connects. The rest poses match the limbs by index, so ResetLimbs relies on the
 * list keeping the order it had in Awake. The root lookup is cached and searched again when the
 * hierarchy or the list changes.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/physics/Rigidbody.h"

namespace Engine {

void Ragdoll::Awake() {
    if (limbs.empty()) {
        for (Rigidbody* body : GetGameObject().GetComponentsInChildren<Rigidbody>(true))
            limbs.emplace_back(body);
    }
    _rest.clear();
    for (const Ref<Rigidbody>& limb : limbs) {
        if (limb) limb->_ragdoll = this;
        const Transform* t = limb ? &limb->GetTransform() : nullptr;
        // A missing limb still gets a placeholder entry, or the poses after it would shift to the
        // wrong limbs.
        _rest.push_back(t ? RestPose{t->LocalPosition(), t->LocalRotation()}
                          : RestPose{Vector3(0), Quaternion(1, 0, 0, 0)});
    }
    Connect();
}

void Ragdoll::OnDestroy() {
    for (const Ref<Rigidbody>& limb : limbs) {
        // Another ragdoll may have claimed the limb since, and its mark must stay.
        if (limb && limb->_ragdoll == this) limb->_ragdoll = nullptr;
    }
}

void Ragdoll::Disconnect() {
    _connected = false;
    for (const Ref<Rigidbody>& limb : limbs) {
        if (limb) limb->SetIsKinematic(false);
    }
}

void Ragdoll::Connect() {
    _connected = true;
    for (const Ref<Rigidbody>& limb : limbs) {
        if (limb) limb->SetIsKinematic(true);
    }
}

void Ragdoll::ResetLimbs() {
    // The list is public and may have grown since Awake; limbs beyond the recorded poses are left
    // alone.
    for (size_t i = 0; i < limbs.size() && i < _rest.size(); ++i) {
        Rigidbody* limb = limbs[i].Get();
        if (!limb) continue;
        limb->SetVelocity(Vector3(0));
        limb->SetAngularVelocity(Vector3(0));
        limb->GetTransform().SetLocalPosition(_rest[i].position);
        limb->GetTransform().SetLocalRotation(_rest[i].rotation);
    }
}

Rigidbody* Ragdoll::RootRigidbody() const {
    // The cache starts with a null array pointer, which never counts as a match, so the first call
    // searches.
    const bool sameList = _root.limbs == limbs.data() && _root.count == limbs.size() && _root.limbs;
    if (sameList && _root.pathChanges == Transform::PathChanges()) {
        // A destroyed limb other than the root leaves the root as it was; none can come back.
        if (!_root.body || limbs[_root.index].Get() == _root.body) return _root.body;
    }
    _root.body = FindRootRigidbody(_root.index);
    _root.pathChanges = Transform::PathChanges();
    _root.limbs = limbs.data();
    _root.count = limbs.size();
    return _root.body;
}

Rigidbody* Ragdoll::FindRootRigidbody(size_t& index) const {
    Rigidbody* root = nullptr;
    int rootDepth = 0;
    for (size_t i = 0; i < limbs.size(); ++i) {
        Rigidbody* limb = limbs[i].Get();
        if (!limb) continue;
        int depth = 0;
        for (const Transform* p = limb->GetTransform().Parent(); p; p = p->Parent()) ++depth;
        // Depth is the number of ancestors, and a tie keeps the earlier limb: depths 3, 2, 2 give
        // index 1. With no live limb, index is left as it was.
        if (!root || depth < rootDepth) {
            root = limb;
            rootDepth = depth;
            index = i;
        }
    }
    return root;
}

void Ragdoll::Describe(FieldBuilder<Ragdoll>& f) {
    f.Field("limbs", &Ragdoll::limbs);
}

}  // namespace Engine
