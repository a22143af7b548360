#include "engine/animation/AnimationBinding.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// The names of a path's objects from the last up.
std::vector<std::string> NamesUpwards(std::string_view path) {
    std::vector<std::string> names;
    while (!path.empty()) {
        const size_t slash = path.rfind('/');
        names.emplace_back(slash == std::string_view::npos ? path : path.substr(slash + 1));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    }
    return names;
}

// Whether `target` is still the object named by `names` (from the target up) under `root`.
bool IsAt(const Transform& target, const Transform& root, const std::vector<std::string>& names) {
    const Transform* at = &target;
    for (const std::string& name : names) {
        if (at->GetGameObject().Name() != name) return false;
        at = at->Parent();
        if (!at) return false;
    }
    return at == &root;
}

}  // namespace

void AnimationBinding::Bind(const AnimationClip& clip, const Transform& root) {
    if (&clip == _clip && &root == _root && _slots.size() == clip.tracks.size()) return;
    _clip = &clip;
    _root = &root;
    _slots.assign(clip.tracks.size(), Slot{});
}

Transform* AnimationBinding::Target(size_t track, Transform& root, std::string_view path) {
    Slot& slot = _slots[track];
    const uint64_t changes = Transform::PathChanges();
    if (Transform* kept = slot.target.Get();
        kept && slot.path == path && (slot.pathChanges == changes || IsAt(*kept, root, slot.names))) {
        slot.pathChanges = changes;
        return kept;
    }
    Transform* found = path.empty() ? &root : root.Find(path);
    slot = Slot{};
    slot.target = found;
    slot.path = path;
    slot.names = NamesUpwards(path);
    slot.pathChanges = changes;
    return found;
}

void AnimationBinding::Write(size_t track, Transform& target, AnimatedProperty property, const Vector3& value,
                             uint64_t batch) {
    switch (property) {
        case AnimatedProperty::Position:
            if (target.LocalPosition() != value) target.SetLocalPosition(value, batch);
            break;
        case AnimatedProperty::Rotation: {
            Slot& slot = _slots[track];
            if (slot.rotated && slot.euler == value && target.LocalRotation() == slot.rotation) break;
            target.SetLocalRotation(Math::Euler(value), batch);
            slot.euler = value;
            slot.rotation = target.LocalRotation();
            slot.rotated = true;
            break;
        }
        case AnimatedProperty::Scale:
            if (target.LocalScale() != value) target.SetLocalScale(value, batch);
            break;
    }
}

}  // namespace Engine
