#include "engine/animation/AnimationBinding.h"

#include <algorithm>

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
    if (&clip == _clip && &root == _root && clip.tracks.data() == _tracks &&
        clip.tracks.size() == _trackCount)
        return;
    _clip = &clip;
    _root = &root;
    _tracks = clip.tracks.data();
    _trackCount = clip.tracks.size();
    _bones.clear();
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const std::string& path = clip.tracks[i].path;
        auto bone = std::find_if(_bones.begin(), _bones.end(), [&](const Bone& b) { return b.path == path; });
        if (bone == _bones.end()) {
            bone = _bones.emplace(_bones.end());
            bone->path = path;
            bone->names = NamesUpwards(path);
        }
        bone->channels.emplace_back().track = i;
    }
}

void AnimationBinding::Pose(Transform& root, float time, uint64_t batch) {
    const uint64_t changes = Transform::PathChanges();
    for (Bone& bone : _bones) {
        // Nothing was renamed or moved to another parent since it was found: it is still there.
        Transform* target = bone.pathChanges == changes ? bone.target.Get() : nullptr;
        if (!target) target = Target(bone, root);
        if (!target) continue;
        for (Channel& channel : bone.channels) Write(channel, _tracks[channel.track], *target, time, batch);
    }
}

Transform* AnimationBinding::Target(Bone& bone, Transform& root) {
    const uint64_t changes = Transform::PathChanges();
    Transform* kept = bone.target.Get();
    if (kept && (bone.pathChanges == changes || IsAt(*kept, root, bone.names))) {
        bone.pathChanges = changes;
        return kept;
    }
    Transform* found = bone.path.empty() ? &root : root.Find(bone.path);
    bone.target = found;
    bone.pathChanges = changes;
    // Another object: what was written to the last one says nothing about it.
    for (Channel& channel : bone.channels) channel = Channel{.track = channel.track};
    return found;
}

void AnimationBinding::Write(Channel& channel, const AnimationTrack& track, Transform& target, float time,
                             uint64_t batch) {
    const Vector3 value = track.Sample(time, channel.nextKey);
    switch (track.property) {
        case AnimatedProperty::Position:
            if (target.LocalPosition() != value) target.SetLocalPosition(value, batch);
            break;
        case AnimatedProperty::Rotation:
            if (channel.rotated && channel.euler == value && target.LocalRotation() == channel.rotation)
                break;
            target.SetLocalRotation(channel.turns.Of(value), batch);
            channel.euler = value;
            channel.rotation = target.LocalRotation();
            channel.rotated = true;
            break;
        case AnimatedProperty::Scale:
            if (target.LocalScale() != value) target.SetLocalScale(value, batch);
            break;
    }
}

}  // namespace Engine
