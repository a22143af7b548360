/*
 * Checks what is seen and heard of an enemy: animation states, random gestures, the health bar and
 * sounds that outlast the object carrying them. Tests that need a whole enemy load the arena,
 * spawn one and step frames before looking at it; the others build bare objects and drive one
 * component by hand. The fixed time step is shared by the whole world, so the test that changes it
 * also puts it back.
 */
#include <algorithm>

#include "engine/animation/AnimationAssets.h"
#include "engine/audio/AudioSource.h"
#include "src/enemies/AudioAutoDestroyAfterPlay.h"
#include "src/enemies/FloatingHealth.h"
#include "src/enemies/RandomGesture.h"
#include "tests/src/enemies/EnemiesFixture.h"

using namespace Engine;

using PresentationTest = EnemiesFixture;

TEST_F(PresentationTest, CurrentAnimationTimeIsFiftyPhysicsStepsPerClip) {
    LoadArena();
    EnemyController* enemy = Spawn("IdleEnemy", {0, 0, 8});
    runner->StepFrames(2);
    AnimationManager* animation = enemy->AnimationManager();
    // Fifty steps of 0.02 s make 1 s; with the step halved to 0.01 s the same fifty make 0.5 s.
    EXPECT_FLOAT_EQ(animation->GetCurrentAnimationTime(0), 1);
    Time::SetFixedDeltaTime(0.01f);
    EXPECT_FLOAT_EQ(animation->GetCurrentAnimationTime(0), 0.5f);
    Time::SetFixedDeltaTime(0.02f);
    // Without a controller there is no clip to measure, and the time must come back as 0.
    animation->animator->SetRuntimeAnimatorController(nullptr);
    EXPECT_FLOAT_EQ(animation->GetCurrentAnimationTime(0), 0);
}

TEST_F(PresentationTest, NamedStatesLeaveAnimationIdAtIdle) {
    LoadArena();
    EnemyController* enemy = Spawn("WalkingEnemy", {0, 0, 20});
    runner->StepFrames(2);
    AnimationManager* animation = enemy->AnimationManager();
    Animator* animator = animation->animator.Get();
    // Standing Up has to stay last, because the check after the loop waits for that state to lead
    // back to Idle.
    const struct {
        void (AnimationManager::*play)();
        const char* state;
    } cases[] = {{&AnimationManager::PlayDeathAnimation, "Death"},
                 {&AnimationManager::PlayHitAnimation, "Hit"},
                 {&AnimationManager::PlayStrongGestureAnimation, "Strong Gesture"},
                 {&AnimationManager::PlayStandingUpAnimation, "Standing Up"}};
    for (const auto& c : cases) {
        // Walking first takes the animator away from the state left by the previous case, so the
        // named state and the id of 0 must both come from the call under test.
        animation->PlayWalkAnimation();
        (animation->*c.play)();
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.state;
        EXPECT_EQ(animator->GetInteger(AnimationManager::AnimationId), 0) << c.state;
    }
    // The stand-up returns to idle by itself.
    RunSeconds(1.1f);
    EXPECT_TRUE(InState(enemy, "Idle"));
}

TEST_F(PresentationTest, RandomGesturePicksFromOneToItsMaximum) {
    GameObject* rig = GameObject::Create("Rig");
    auto* animator = rig->AddComponent<Animator>();
    RandomGesture gesture;
    // Seven slots for ids 0 to 6, so a pick one below or one above the valid 1 to 5 is counted and
    // reported instead of landing outside the vector.
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 200; ++i) {
        gesture.OnStateEnter(*animator, {}, 0);
        seen[animator->GetInteger(RandomGesture::GestureId)] += 1;
    }
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[6], 0);
    for (int id = 1; id <= 5; ++id) EXPECT_GT(seen[id], 0) << id;
    // With a maximum of 1 the range shrinks to a single value, which catches an upper bound that
    // is off by one.
    gesture.maxRandomNumber = 1;
    for (int i = 0; i < 20; ++i) {
        gesture.OnStateEnter(*animator, {}, 0);
        EXPECT_EQ(animator->GetInteger(RandomGesture::GestureId), 1);
    }
}

TEST_F(PresentationTest, HealthBarShowsTheHitsLeft) {
    GameObject* bar = GameObject::Create("Bar");
    auto* health = bar->AddComponent<FloatingHealth>();
    health->fillerImage = bar->AddComponent<Image>();
    // The current value counts hits taken, so the fill is 1 - current / total: 1 of 3 leaves 2/3,
    // 5 of 6 leaves 1/6 and 3 of 3 empties the bar.
    const struct {
        int current, total;
        float fill;
    } cases[] = {{0, 3, 1}, {1, 3, 2.0f / 3}, {3, 3, 0}, {5, 6, 1.0f / 6}};
    for (const auto& c : cases) {
        health->UpdateStats(c.current, c.total);
        EXPECT_NEAR(health->fillerImage->fillAmount, c.fill, 1e-6f);
    }
}

TEST_F(PresentationTest, BossBarTrailsAPointJustAboveItsHeadInItsPowerColour) {
    LoadArena();
    EnemyController* boss = Spawn("Boss", {0, 0, 12});
    boss->detectionRadiusWb = 1;
    runner->StepFrames(2);
    boss->EnableHealthBar();
    FloatingHealth* bar = boss->floatingHealth.Get();
    // The bar trails its target, so it needs time to settle before it is compared to within one
    // unit on the screen.
    RunSeconds(3);
    const Camera* camera = Camera::Main();
    const Vector3 point = bar->placementPosition->Position() + Vector3(0, bar->raise, 0);
    const Vector3 screen = camera->WorldToScreenPoint(point);
    EXPECT_NEAR(bar->GetTransform().LocalPosition().x, screen.x, 1);
    EXPECT_NEAR(bar->GetTransform().LocalPosition().y, screen.y, 1);
    // Near the head: above it, by less than a head's height again.
    const float head = bar->placementPosition->Position().y;
    EXPECT_GT(point.y, head + 0.3f);
    EXPECT_LT(point.y, head + 1.2f);

    boss->SetPower(Orb::PowersType::Fire);
    // Read with no frame in between, so the bar must take the new colour during SetPower itself.
    const Color fire = bar->fillerImage->color;
    EXPECT_GT(fire.r, std::max(fire.g, fire.b));
    boss->SetPower(Orb::PowersType::Water);
    const Color water = bar->fillerImage->color;
    EXPECT_GT(water.b, water.r);
}

TEST_F(PresentationTest, SoundObjectLeavesItsCarrierAndGoesWhenItsClipEnds) {
    GameObject* orb = GameObject::Create("Orb");
    GameObject* sound = GameObject::Create("Sound");
    sound->GetTransform().SetParent(&orb->GetTransform());
    auto* source = sound->AddComponent<AudioSource>();
    source->playOnAwake = false;
    sound->AddComponent<AudioAutoDestroyAfterPlay>();
    GameObject* silent = GameObject::Create("Silent");
    silent->GetTransform().SetParent(&orb->GetTransform());
    silent->AddComponent<AudioSource>()->playOnAwake = false;
    silent->AddComponent<AudioAutoDestroyAfterPlay>();
    // Each Ref turns false once its object is destroyed, which the raw pointers could not tell.
    Ref<GameObject> soundRef(sound), silentRef(silent);
    runner->StepFrames(2);
    EXPECT_EQ(sound->GetTransform().Parent(), &orb->GetTransform());

    auto clip = std::make_shared<AudioClip>("beep", 1000, std::vector<float>(500, 0.1f));  // 0.5 s
    source->clip = clip;
    source->Play();
    // One frame after Play() the sound has left its parent. This must happen before the orb goes,
    // as destroying the orb takes its remaining children with it.
    runner->StepFrames(1);
    EXPECT_EQ(sound->GetTransform().Parent(), nullptr);
    Destroy(orb);
    runner->StepFrames(1);
    EXPECT_TRUE(soundRef);
    EXPECT_FALSE(silentRef) << "a sound never played goes with its carrier";
    EXPECT_TRUE(runner->RunUntil([&] { return !soundRef; }, 1));
    // The clip's 0.5 s come on top of about 0.06 s of frames run before, so the sound may go
    // between 0.51 and 0.61 s.
    EXPECT_NEAR(Time::Now(), 0.06 + 0.5, 0.05);
}
