#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldNode.h"
#include "engine/core/Math.h"

namespace Engine {

class AnimationBinding;
class Transform;

enum class AnimatedProperty { Position, Rotation, Scale };

struct Keyframe {
    float time = 0;
    Vector3 value{0};
};

// Keys of one local property of one object below the animated root ("" is the root itself).
// Rotations are keyed as Euler angles in degrees, so that swings past 180 degrees stay as authored.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time

    Vector3 Sample(float time) const;
    // The same, starting the key search at `next` (the key after `time` last time) and keeping it.
    // Here, so that the animation step, which samples every track every frame, works it out in place.
    Vector3 Sample(float time, size_t& next) const {
        if (keys.empty()) return Vector3(0);
        // Not after the first key, or no time at all (NaN), which no key search could place.
        if (!(time > keys.front().time)) return keys.front().value;
        if (time >= keys.back().time) return keys.back().value;
        // Played forward, mostly the same key as last frame or the one after.
        if (!IsKeyAfter(next, time) && !IsKeyAfter(++next, time)) next = KeyAfter(time);
        const Keyframe& b = keys[next];
        const Keyframe& a = keys[next - 1];
        const float span = b.time - a.time;
        const float t = span > 0 ? (time - a.time) / span : 1;
        return a.value + (b.value - a.value) * t;
    }

private:
    // Whether key `i` is the first key after `time`.
    bool IsKeyAfter(size_t i, float time) const {
        return i > 0 && i < keys.size() && keys[i - 1].time <= time && time < keys[i].time;
    }
    // The first key after `time`, searched for.
    size_t KeyAfter(float time) const;
};

// Keyframed local poses, linearly interpolated.
class AnimationClip {
public:
    std::string name;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // The explicit length, or the time of the last key.
    float Length() const;
    void SetLength(float seconds) { _length = seconds; }

    // Poses the objects under `root` at `time` seconds (wrapped when looping, held at the ends
    // otherwise), through `binding`, which keeps where the tracks land for the next frame.
    void Apply(Transform& root, float time, AnimationBinding& binding) const;

    // {"name": "Walk", "loop": true, "length": 1, "tracks": [{"path": "Hand", "property": "position",
    //   "keys": [{"time": 0, "value": [0, 0, 0]}, ...]}]}; null with `error` set when it does not fit.
    static std::shared_ptr<AnimationClip> FromDescription(const FieldNode& node, std::string& error);

private:
    float _length = -1;
};

}  // namespace Engine
