#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/EulerRotation.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class AnimationClip;
struct AnimationTrack;
class Transform;

// Where one clip's tracks land under one root, kept from frame to frame: a clip played every frame
// then neither searches the hierarchy for its objects nor rewrites a pose that has not moved (a write
// marks the object and all below it as moved). The tracks are grouped by object, so that an object
// keyed in several properties is looked for once. A clip's tracks are taken as they are when it binds.
class AnimationBinding {
public:
    // Starts over when the clip or the root is another than last time, or the clip has other tracks.
    // The grouping of the last few clips is kept, so that states taking turns do not group theirs again.
    void Bind(const AnimationClip& clip, const Transform& root);
    // Sets the bound clip's pose at `time` (within the clip) on the objects under `root`, each property
    // unless it already holds that value; `batch` as in Transform::NewPoseBatch.
    void Pose(Transform& root, float time, uint64_t batch);

private:
    struct Channel {
        size_t track = 0;
        // Where the track's key search starts, kept for the next frame.
        size_t nextKey = 0;
        // The last rotation written, as keyed and as set, so that an unchanged key skips the conversion.
        Vector3 euler{0};
        Quaternion rotation{1, 0, 0, 0};
        bool rotated = false;
        EulerRotation turns;
    };
    // The tracks of one path, in the clip's order.
    struct Bone {
        std::string path;
        Ref<Transform> target;
        // Its names from the target up, so that checking it is still there reads no path.
        std::vector<std::string> names;
        // Transform::PathChanges() when it was last found there: while it holds, so does the target.
        uint64_t pathChanges = 0;
        std::vector<Channel> channels;
    };

    // One clip's tracks, grouped by object.
    struct Layout {
        const AnimationClip* clip = nullptr;
        const AnimationTrack* tracks = nullptr;
        size_t trackCount = 0;
        std::vector<Bone> bones;

        bool Fits(const AnimationClip& clip) const;
    };
    // Clips whose grouping is kept; past it, the least recently bound one goes.
    static constexpr size_t KeptLayouts = 8;

    // The bone's object, searched again when it is gone or no longer at its path under `root`.
    Transform* Target(Bone& bone, Transform& root);
    void Write(Channel& channel, const AnimationTrack& track, Transform& target, float time, uint64_t batch);

    const Transform* _root = nullptr;
    // The bound clip's first, then the others from the most recently bound.
    std::vector<Layout> _layouts;
};

}  // namespace Engine
