#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using namespace Engine;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem* Make(bool playOnAwake) {
        auto* object = world.CreateTemplate("Effect");
        auto* p = object->AddComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        p->loop = false;
        p->duration = 1;
        p->rateOverTime = 0;
        p->startLifetime = Vector2(0.5f);
        p->bursts = {{0, 12}, {0.5f, 5}};
        return Instantiate(object)->GetComponent<ParticleSystem>();
    }
    World world;
    HeadlessRunner runner{world, 0.1f};
};

TEST_F(ParticleTest, BurstsFireOnTimeAndTheSystemEndsWhenItsParticlesDie) {
    ParticleSystem* p = Make(true);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 12);  // the burst at 0 shows on the frame it is made
    runner.StepFrames(5);               // t = 0.5: the first burst dies, the second goes off
    EXPECT_EQ(p->ParticleCount(), 5);
    runner.StepFrames(5);  // past the duration, the last particles die
    EXPECT_FALSE(p->IsEmitting());
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(ParticleTest, PlayAndStopAreUnderTheGamesControl) {
    ParticleSystem* p = Make(false);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 0);
    p->Play();
    EXPECT_EQ(p->ParticleCount(), 12);
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 12);  // living particles fade out on their own
    p->Stop(true);
    EXPECT_EQ(p->ParticleCount(), 0);
}

TEST_F(ParticleTest, RateAndLifeShapeColourAndSize) {
    ParticleSystem* p = Make(false);
    p->bursts.clear();
    p->loop = true;
    p->rateOverTime = 20;
    p->startSize = Vector2(2);
    p->sizeOverLifetime = Vector2(1, 0);
    p->startColor = Color(1, 0, 0, 1);
    p->endColor = Color(0, 0, 1, 0);
    p->Play();
    runner.StepFrames(10);  // one second at 20 per second, half a second of life each
    EXPECT_NEAR(p->ParticleCount(), 10, 1);
    for (const auto& particle : p->Particles()) {
        float t = particle.age / particle.lifetime;
        EXPECT_NEAR(p->SizeOf(particle), 2 * (1 - t), 1e-4f);
        EXPECT_NEAR(p->ColorOf(particle).b, t, 1e-4f);
    }
}

}  // namespace
