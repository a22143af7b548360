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
    Vector3 Sample(float time, size_t& next) const;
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
