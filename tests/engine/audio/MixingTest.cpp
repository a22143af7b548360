/*
 * Tests the arithmetic behind mixing without a device or a world. One part computes left and right
 * gains from the listener's position and right-hand direction; the other decides which voices may
 * sound, with times passed in by the caller, so no clock is involved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/StereoGain.h"
#include "engine/audio/VoiceCap.h"

using namespace Engine;

TEST(StereoGain, FadesWithDistanceAndPansToTheNearerEar) {
    const Vector3 ears(0), right(1, 0, 0);
    struct Case {
        Vector3 source;
        float left, right;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 1}, 1, 1, "ahead within the near distance: full in both"},
        {{0, 0, -1.5f}, 1, 1, "behind, near: full in both"},
        {{2, 0, 0}, 1.0f / 3, 1, "to the right: the left ear falls to a third"},
        {{-2, 0, 0}, 1, 1.0f / 3, "to the left"},
        // Inverse distance shifted to meet 0 at 40 m: (2/10 - 2/40) / (1 - 2/40).
        {{0, 0, 10}, 0.157895f, 0.157895f, "10 m ahead"},
        {{0, 0, 40}, 0, 0, "at the far distance: silent"},
        {{0, 0, 400}, 0, 0, "beyond it"},
        {{0, 0, 0}, 1, 1, "at the ears"},
    };
    for (const Case& c : cases) {
        // The near distance is 2 m and the far one 40 m. At 10 m the table's formula gives (0.2 -
        // 0.05) / 0.95 = 0.157895.
        StereoGain g = StereoGain::At(ears, right, c.source, 2, 40);
        EXPECT_NEAR(g.left, c.left, 1e-4f) << c.what;
        EXPECT_NEAR(g.right, c.right, 1e-4f) << c.what;
    }
    // Starts above the full gain of 1 so the first comparison passes. The walk from 1 m to 44.5 m
    // crosses both the near and the far distance.
    float last = 2;
    for (float d = 1; d < 45; d += 0.5f) {
        float now = StereoGain::At(ears, right, {0, 0, d}, 2, 40).left;
        EXPECT_LE(now, last) << "never louder further away, at " << d << " m";
        last = now;
    }
    StereoGain turned = StereoGain::At(ears, {0, 0, 1}, {2, 0, 0}, 2, 40);
    EXPECT_NEAR(turned.left, turned.right, 1e-4f) << "the listener turned to face it: centred";
}

TEST(VoiceCap, ABarrelChainStaysWithinTheCap) {
    VoiceCap cap(12, 3);
    // Their addresses stand for clips; the values are not used.
    int explosion = 0, step = 0;
    int heard = 0;
    float loudness = 0;
    // Ten barrels, each setting off the next a tenth of a second later; each blast is 1.5 s long.
    for (uint64_t id = 1; id <= 10; ++id) {
        double now = 0.1 * static_cast<double>(id);
        // All ten blasts start within 0.9 s and last 1.5 s, so none ends by itself. From the
        // fourth on, a voice must be stopped to keep three.
        VoiceCap::Admission a = cap.Admit(&explosion, id, now, now + 1.5);
        EXPECT_TRUE(a.play);
        EXPECT_EQ(a.stop.empty(), id <= 3) << "from the fourth the oldest blast makes room, at " << id;
        if (id >= 3) {
            EXPECT_NEAR(a.gain, 1 / std::sqrt(3.0f), 1e-5f) << "a third alike is softer";
        }
        heard = cap.Playing(now);
        loudness = a.gain;
    }
    EXPECT_EQ(heard, 3);
    EXPECT_LT(loudness, 1);

    // Blast 10 started at 1.0 s, so this one comes 10 ms later and is refused, whereas a different
    // clip at the same time is admitted.
    VoiceCap::Admission same = cap.Admit(&explosion, 11, 1.0 + 0.01, 2.5);
    EXPECT_FALSE(same.play) << "the same clip again within the same moment is not stacked";
    EXPECT_TRUE(cap.Admit(&step, 12, 1.01, 1.2).play) << "another clip still plays";
    EXPECT_EQ(cap.Playing(10), 0) << "all over by then";
}

TEST(VoiceCap, OldestVoiceMakesRoomWhenAllAreBusy) {
    VoiceCap cap(4, 4);
    int clips[5];
    // Four different clips with no end fill the total limit; the limit per clip plays no part
    // here.
    for (uint64_t id = 0; id < 4; ++id) EXPECT_TRUE(cap.Admit(&clips[id], id, 0, HUGE_VAL).stop.empty());
    VoiceCap::Admission a = cap.Admit(&clips[4], 4, 1, 2);
    ASSERT_TRUE(a.play);
    // All four started at time 0, so the one admitted first counts as the oldest.
    EXPECT_EQ(a.stop, std::vector<uint64_t>{0});
    cap.Release(1);
    // Voices 1 to 4 were left, and releasing 1 leaves three; voice 4 lasts until 2.
    EXPECT_EQ(cap.Playing(1), 3);
}
