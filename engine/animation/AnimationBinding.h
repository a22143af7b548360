#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class AnimationClip;
class Transform;
enum class AnimatedProperty;

// Where one clip's tracks land under one root, kept from frame to frame: a clip played every frame
// then neither searches the hierarchy for its objects nor rewrites a pose that has not moved (a write
// marks the object and all below it as moved).
class AnimationBinding {
public:
    // Starts over when the clip or the root is another than last time.
    void Bind(const AnimationClip& clip, const Transform& root);
    // The track's object, searched again when it is gone or no longer at the track's path under `root`.
    Transform* Target(size_t track, Transform& root, std::string_view path);
    // Sets the track's property on its object unless it already holds that value; `batch` as in
    // Transform::NewPoseBatch.
    void Write(size_t track, Transform& target, AnimatedProperty property, const Vector3& value,
               uint64_t batch);
    // Where the track's key search starts, kept for the next frame.
    size_t& KeyHint(size_t track) { return _slots[track].nextKey; }

private:
    struct Slot {
        Ref<Transform> target;
        // The path it was found at and its names from the target up, so that checking it is still
        // there reads no path.
        std::string path;
        std::vector<std::string> names;
        // Transform::PathChanges() when it was last found there: while it holds, so does the target.
        uint64_t pathChanges = 0;
        size_t nextKey = 0;
        // The last rotation written, as keyed and as set, so that an unchanged key skips the conversion.
        Vector3 euler{0};
        Quaternion rotation{1, 0, 0, 0};
        bool rotated = false;
    };

    const AnimationClip* _clip = nullptr;
    const Transform* _root = nullptr;
    std::vector<Slot> _slots;
};

}  // namespace Engine
