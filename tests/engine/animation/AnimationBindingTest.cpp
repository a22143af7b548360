/*
 * Checks the animation shortcuts against the plain way of computing the same pose, bit for bit. A
 * rotation object and a binding are each reused over a sequence of angles, times or clips, while
 * the reference is worked out afresh, so a result wrongly kept from an earlier call shows up as a
 * difference. The sequences therefore matter as much as their values: they repeat, jump back and
 * change one thing at a time.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtx/string_cast.hpp>

#include "engine/animation/AnimationBinding.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/EulerRotation.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// Compares bit patterns instead of using ==, which would take 0 and -0 for equal and a NaN for
// different from itself.
bool SameBits(const Quaternion& a, const Quaternion& b) {
    for (int i = 0; i < 4; ++i) {
        if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
    }
    return true;
}

bool SameBits(const Vector3& a, const Vector3& b) {
    for (int i = 0; i < 3; ++i) {
        if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
    }
    return true;
}

TEST(EulerRotation, TurnsExactlyAsEulerWhicheverAnglesMove) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One angle moving, two, all three, a return to an earlier pose, the two zeros, large and odd angles.
    const Vector3 poses[] = {{0, 0, 0},
                             {10, 0, 0},
                             {20, 0, 0},
                             {20, 0, 35.5f},
                             {20, -90, 35.5f},
                             {-20, 270, 1},
                             {10, 0, 0},
                             {-0.0f, 0, 0},
                             {0, -0.0f, -0.0f},
                             {0, 0, 0},
                             {720, 45, -3},
                             {nan, 45, -3},
                             {nan, 45, -3},
                             {1e-8f, 1e8f, 180},
                             {-45, -30, -60},
                             {170, -170, 90},
                             {-0.0f, -0.0f, -0.0f},
                             {-0.0f, 10, -0.0f},
                             {-0.0f, -0.0f, 10},
                             {10, -0.0f, -0.0f},
                             {0, 0, 0}};
    // One object serves all the poses, so whatever it keeps from one call is put to the test by
    // the next.
    EulerRotation rotation;
    for (const Vector3& degrees : poses) {
        const Quaternion turned = rotation.Of(degrees);
        // Only NaN-ness is checked here, as the bits of a NaN may differ between two ways of
        // computing it.
        if (std::isnan(degrees.x)) {
            EXPECT_TRUE(std::isnan(turned.w)) << "no angle, no rotation";
        } else {
            EXPECT_TRUE(SameBits(turned, Math::Euler(degrees))) << glm::to_string(degrees);
        }
    }
}

// Arm/Hand under a root, keyed in every property, the tracks of one object apart and one property keyed
// twice (the later track wins).
AnimationClip Clip() {
    AnimationClip clip;
    auto track = [&](const char* path, AnimatedProperty property, std::vector<Keyframe> keys) {
        clip.tracks.push_back({path, property, std::move(keys)});
    };
    track("Arm", AnimatedProperty::Rotation, {{0, {-30, 0, 0}}, {0.5f, {40, 0, 0}}, {1, {-30, 0, 0}}});
    track("Arm/Hand", AnimatedProperty::Position, {{0, {0, 1, 0}}, {0.3f, {0.2f, 1.1f, 0}}, {1, {0, 1, 0}}});
    track("", AnimatedProperty::Scale, {{0, Vector3(1)}, {1, Vector3(1.5f)}});
    track("Arm", AnimatedProperty::Position, {{0, {0.5f, 0, 0}}});
    track("Arm/Hand", AnimatedProperty::Rotation,
          {{0, {0, 10, 5}}, {0.25f, {15, 10, -5}}, {1, {30, 20, 25}}});
    track("Arm", AnimatedProperty::Scale, {{0, Vector3(1)}, {0.6f, Vector3(0.9f)}, {1, Vector3(1)}});
    // The second position track for the hand. At 0.3 s the earlier one gives (0.2, 1.1, 0) and
    // this one (0, 2.3, 0.15), which is what must remain.
    track("Arm/Hand", AnimatedProperty::Position, {{0, {0, 2, 0}}, {1, {0, 3, 0.5f}}});
    return clip;
}

// The defaults are an unmoved local transform, so a property without a track still compares equal:
// the root is keyed in scale alone and must keep position 0 and no rotation.
struct Pose {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
};

// What writing the tracks one by one leaves, each sampled afresh.
std::map<std::string, Pose> PoseOneByOne(const AnimationClip& clip, float time,
                                         std::map<std::string, Pose> poses) {
    // Tracks are written in list order, so a later one for the same object and property overwrites
    // the earlier. The poses come in by value and go out again, which carries unkeyed properties
    // over from the previous time.
    for (const AnimationTrack& track : clip.tracks) {
        Pose& pose = poses[track.path];
        const Vector3 value = track.Sample(time);
        switch (track.property) {
            case AnimatedProperty::Position:
                pose.position = value;
                break;
            case AnimatedProperty::Rotation:
                // Normalized because the result is compared bit for bit with the rotation read
                // back from the transform; the rounding of this step has to be the same on both
                // sides.
                pose.rotation = glm::normalize(Math::Euler(value));
                break;
            case AnimatedProperty::Scale:
                pose.scale = value;
                break;
        }
    }
    return poses;
}

TEST(AnimationBinding, PosesAsTheTracksWrittenOneByOneAndMarksEachObjectOncePerFrame) {
    World world;
    Transform& root = GameObject::Create("Rig")->GetTransform();
    Transform& arm = GameObject::Create("Arm")->GetTransform();
    Transform& hand = GameObject::Create("Hand")->GetTransform();
    // The tip has no track of its own. It is moved by its three parents alone, which makes its
    // version a measure of how often a change is passed down.
    Transform& tip = GameObject::Create("Tip")->GetTransform();
    arm.SetParent(&root, false);
    hand.SetParent(&arm, false);
    tip.SetParent(&hand, false);
    const std::map<std::string, Transform*> objects = {{"", &root}, {"Arm", &arm}, {"Arm/Hand", &hand}};
    const AnimationClip clip = Clip();
    AnimationBinding binding;
    std::map<std::string, Pose> expected;
    // Forward in frames, a key's own time, the same time again, a jump back, past the end, before the start.
    for (float time : {0.0f, 0.02f, 0.04f, 0.25f, 0.3f, 0.3f, 0.31f, 0.1f, 0.99f, 1.0f, 2.0f, -1.0f, 0.55f}) {
        // Read before the clip is applied. Writing the seven tracks separately could mark the tip
        // several times; the check below allows a single step, say from 12 to 13.
        const uint64_t tipVersion = tip.Version();
        clip.Apply(root, time, binding);
        expected = PoseOneByOne(clip, time, expected);
        for (const auto& [path, object] : objects) {
            const Pose& pose = expected[path];
            EXPECT_TRUE(SameBits(object->LocalPosition(), pose.position)) << "'" << path << "' at " << time;
            EXPECT_TRUE(SameBits(object->LocalRotation(), pose.rotation)) << "'" << path << "' at " << time;
            EXPECT_TRUE(SameBits(object->LocalScale(), pose.scale)) << "'" << path << "' at " << time;
        }
        EXPECT_LE(tip.Version(), tipVersion + 1) << "moved once below three moved objects, at " << time;
        // With no local offset the tip must sit exactly where the hand is, so this shows that the
        // world position was brought up to date and not just the version.
        EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(tip.Position() - hand.Position()), Vector3(1e-6f))));
    }
}

}  // namespace

namespace {

// Arm/Hand under a root, built twice for a pose and its check.
struct Rig {
    // The initializers create the three objects in the order declared, before the constructor body
    // links them. A World has to exist by then, so the test declares it ahead of its rigs.
    Transform& root = GameObject::Create("Rig")->GetTransform();
    Transform& arm = GameObject::Create("Arm")->GetTransform();
    Transform& hand = GameObject::Create("Hand")->GetTransform();
    Rig() {
        arm.SetParent(&root, false);
        hand.SetParent(&arm, false);
    }
};

TEST(AnimationBinding, ClipsTakingTurnsPoseAsIfEachWereBoundAfresh) {
    World world;
    Rig posed;
    Rig fresh;
    // More clips than a binding keeps the grouping of, each keyed differently.
    std::vector<AnimationClip> clips(10, Clip());
    for (size_t i = 0; i < clips.size(); ++i) {
        for (AnimationTrack& track : clips[i].tracks) {
            // Shifts the keys of clip i by 0.1 * i on each axis, so clip 3 is 0.3 off clip 0 and a
            // pose taken from the wrong clip's keys is noticed.
            for (Keyframe& key : track.keys) key.value += Vector3(0.1f * static_cast<float>(i));
        }
    }
    AnimationBinding binding;
    // Back and forth between two, round all of them, then one whose tracks changed while another played.
    std::vector<size_t> turns = {0, 1, 0, 0, 1};
    for (size_t i = 0; i < clips.size(); ++i) turns.push_back(i);
    turns.insert(turns.end(), {0, 1, 2, 1, 2});
    float time = 0;
    for (size_t turn = 0; turn < turns.size(); ++turn) {
        // On the last of the 20 turns clip 2 gains a second rotation track for the arm. As the
        // later track it wins, so the arm must end at (5, 6, 7) degrees, though the binding has
        // played this clip before with fewer tracks.
        if (turn == turns.size() - 1)
            clips[2].tracks.push_back({"Arm", AnimatedProperty::Rotation, {{0, {5, 6, 7}}}});
        const AnimationClip& clip = clips[turns[turn]];
        // The clock runs on across the clips. From the fifteenth turn, at 1.05 s, it is past the
        // last key at 1 s, so the later turns compare held poses.
        time += 0.07f;
        clip.Apply(posed.root, time, binding);
        // A new binding each turn has nothing to remember, which makes the second rig the
        // reference.
        AnimationBinding once;
        clip.Apply(fresh.root, time, once);
        for (auto [a, b] : {std::pair{&posed.arm, &fresh.arm}, {&posed.hand, &fresh.hand}}) {
            EXPECT_TRUE(SameBits(a->LocalPosition(), b->LocalPosition())) << "turn " << turn;
            EXPECT_TRUE(SameBits(a->LocalRotation(), b->LocalRotation())) << "turn " << turn;
            EXPECT_TRUE(SameBits(a->LocalScale(), b->LocalScale())) << "turn " << turn;
        }
        // Something else moves the arm between turns: the next clip must not take it as still posed.
        posed.arm.SetLocalRotation(Math::Euler(1, 2, 3));
        // The reference rig gets the same push, so a difference in the next turn can come only
        // from the binding.
        fresh.arm.SetLocalRotation(Math::Euler(1, 2, 3));
    }
}

}  // namespace
