/*
 * Connects a clip's tracks to the transforms they move and writes sampled values to them. Bind
 * puts the clip's layout at the front of a short list, building it if none fits, and Pose then
 * works on that front layout, so Bind has to come first. Pose finds each bone's object through
 * Target and hands its channels to Write, which leaves out writes that would change nothing. The
 * root and the per-channel memory carry over between frames.
 */
#include "engine/animation/AnimationBinding.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// The names of a path's objects from the last up.
std::vector<std::string> NamesUpwards(std::string_view path) {
    // "Arm/Hand" gives {"Hand", "Arm"}; the empty path, which means the root itself, gives an
    // empty list.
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
        // Ran out of parents before reaching `root`: the object now hangs elsewhere.
        if (!at) return false;
    }
    return at == &root;
}

}  // namespace

bool AnimationBinding::Layout::Fits(const AnimationClip& c) const {
    // The track array's address and size count too, because Pose reads through the stored `tracks`
    // pointer, which must still be the clip's current array.
    return &c == clip && c.tracks.data() == tracks && c.tracks.size() == trackCount;
}

void AnimationBinding::Bind(const AnimationClip& clip, const Transform& root) {
    // The usual case, the same clip as last frame: everything remembered stays valid.
    if (&root == _root && !_layouts.empty() && _layouts.front().Fits(clip)) return;
    // Layouts hold objects found under the old root, so none can serve another one.
    if (&root != _root) _layouts.clear();
    _root = &root;
    auto kept = std::find_if(_layouts.begin(), _layouts.end(), [&](const Layout& l) { return l.Fits(clip); });
    if (kept != _layouts.end()) {
        // As if grouped afresh: the objects are looked for again and nothing written is remembered.
        for (Bone& bone : kept->bones) {
            bone.target.Reset();
            bone.pathChanges = 0;
            // Only the track index survives; the key position and the last rotation start from
            // their defaults.
            for (Channel& channel : bone.channels) channel = Channel{.track = channel.track};
        }
        // Moves the kept layout to the front and the ones before it back by one: binding C in [A,
        // B, C] gives [C, A, B].
        std::rotate(_layouts.begin(), kept, kept + 1);
        return;
    }
    // The list is in order of last binding, so the back one is the least recently bound. Making
    // room first keeps the size within KeptLayouts.
    if (_layouts.size() == KeptLayouts) _layouts.pop_back();
    Layout& layout = *_layouts.emplace(_layouts.begin());
    layout.clip = &clip;
    layout.tracks = clip.tracks.data();
    layout.trackCount = clip.tracks.size();
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const std::string& path = clip.tracks[i].path;
        auto bone = std::find_if(layout.bones.begin(), layout.bones.end(),
                                 [&](const Bone& b) { return b.path == path; });
        if (bone == layout.bones.end()) {
            bone = layout.bones.emplace(layout.bones.end());
            bone->path = path;
            bone->names = NamesUpwards(path);
        }
        bone->channels.emplace_back().track = i;
    }
}

void AnimationBinding::Pose(Transform& root, float time, uint64_t batch) {
    if (_layouts.empty()) return;
    Layout& layout = _layouts.front();
    const uint64_t changes = Transform::PathChanges();
    for (Bone& bone : layout.bones) {
        // Nothing was renamed or moved to another parent since it was found: it is still there.
        Transform* target = bone.pathChanges == changes ? bone.target.Get() : nullptr;
        if (!target) target = Target(bone, root);
        // No object at that path: its tracks are skipped, and the next Pose searches again, so an
        // object added later is picked up.
        if (!target) continue;
        for (Channel& channel : bone.channels)
            Write(channel, layout.tracks[channel.track], *target, time, batch);
    }
}

Transform* AnimationBinding::Target(Bone& bone, Transform& root) {
    const uint64_t changes = Transform::PathChanges();
    Transform* kept = bone.target.Get();
    // A changed count only says that some path changed somewhere. Walking up the names is enough
    // to keep the object if its own path still holds, and the new count is then stored so that the
    // walk is not repeated.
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

inline void AnimationBinding::Write(Channel& channel, const AnimationTrack& track, Transform& target,
                                    float time, uint64_t batch) {
    // A track of one key (most of a held pose) holds it throughout: no key to search for.
    const Vector3 value =
        track.keys.size() == 1 ? track.keys.front().value : track.Sample(time, channel.nextKey);
    switch (track.property) {
        case AnimatedProperty::Position:
            if (target.LocalPosition() != value) target.SetLocalPosition(value, batch);
            break;
        case AnimatedProperty::Rotation:
            // The object's present rotation is compared as well as the key, so a rotation set by
            // other code in between is overwritten even when the key has not changed.
            if (channel.rotated && channel.euler == value && target.LocalRotation() == channel.rotation)
                break;
            target.SetLocalRotation(channel.turns.Of(value), batch);
            channel.euler = value;
            // Read back from the transform, so that the next comparison is with the value it
            // really holds.
            channel.rotation = target.LocalRotation();
            channel.rotated = true;
            break;
        case AnimatedProperty::Scale:
            if (target.LocalScale() != value) target.SetLocalScale(value, batch);
            break;
    }
}

}  // namespace Engine
