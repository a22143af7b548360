/*
 * Fires real orb templates at targets built from plain boxes and checks what an impact does to
 * each kind of target and what the orb leaves behind. Launch places an orb and gives it its speed,
 * and FlyUntilGone then runs the world until the orb has been destroyed, which is how most tests
 * know that it hit. Enemy hits are read from the captured log, because the watching enemies only
 * report attempts. Several tests reuse the same spot in a loop, so one round's targets must be
 * gone before the next orb flies.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "src/enemies/BulletScript.h"
#include "src/enemies/EnemyControllerRef.h"
#include "src/game/PlayerController.h"
#include "src/powers/ExplosiveBarrel.h"
#include "src/powers/Orb.h"
#include "tests/src/powers/PowersFixture.h"

using namespace Engine;

namespace {

// Indexed by the numeric value of the power, so the paths must stay in the order of the enum: Leaf
// is 2 and yields the third path. There is no range check, so a new power needs its own entry
// here.
const char* OrbPath(Orb::PowersType power) {
    static const char* paths[] = {"powers/orbs/FireOrb.json", "powers/orbs/WaterOrb.json",
                                  "powers/orbs/LeafOrb.json", "powers/orbs/StoneOrb.json",
                                  "powers/orbs/ThunderOrb.json"};
    return paths[static_cast<int>(power)];
}

}  // namespace

class OrbTest : public PowersFixture {
protected:
    // An orb of the power flying along +z from `from` at `speed`.
    Ref<GameObject> Launch(Orb::PowersType power, const Vector3& from = {0, 1, 0}, float speed = 20) {
        GameObject* orb = Instantiate(Template(OrbPath(power)), from, Quaternion(1, 0, 0, 0));
        // Set at once, before a frame runs, so the orb is already moving in its first step.
        orb->GetComponent<Rigidbody>()->SetVelocity({0, 0, speed});
        return orb;
    }
    // The Ref turns false once the orb is destroyed. At the default speed of 20, two seconds cover
    // 40 units, while a target at z 6 is reached in about 0.3 s. False means the orb was still
    // there when the time ran out.
    bool FlyUntilGone(const Ref<GameObject>& orb, float seconds = 2) {
        return runner->RunUntil([&] { return !orb; }, seconds);
    }

    LogCapture log;
};

TEST_F(OrbTest, EnemyIsHitOnlyByItsOwnPowerDirectlyOrThroughALimb) {
    struct Case {
        const char* name;
        Orb::PowersType orb;
        Orb::PowersType enemy;
        bool throughLimb;
        // How many hit reports the log must hold: 0 when the powers differ, 1 when they match.
        int attempts;
    };
    const Case cases[] = {
        {"water on fire", Orb::PowersType::Water, Orb::PowersType::Fire, false, 0},
        {"water on water", Orb::PowersType::Water, Orb::PowersType::Water, false, 1},
        {"thunder on thunder limb", Orb::PowersType::Thunder, Orb::PowersType::Thunder, true, 1},
        {"leaf on fire limb", Orb::PowersType::Leaf, Orb::PowersType::Fire, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture spans the whole test, so lines from the previous case would be counted
        // again.
        log.Clear();
        GameObject* body = Box("Enemy", {0, 1, 6});
        EnemyController* enemy = WatchingEnemy(*body, c.enemy);
        GameObject* limb = nullptr;
        if (c.throughLimb) {
            // The enemy's own collider is out of the way; only its arm is in the orb's path.
            body->GetTransform().SetPosition({10, 1, 6});
            limb = Box("Arm", {0, 1, 6}, {0.4f, 0.4f, 0.4f});
            // Without gravity the arm stays at the height of the orb's path.
            limb->AddComponent<Rigidbody>()->SetUseGravity(false);
            limb->AddComponent<EnemyControllerRef>()->SetEnemyController(enemy);
        }
        Ref<GameObject> orb = Launch(c.orb);
        ASSERT_TRUE(FlyUntilGone(orb));
        EXPECT_EQ(log.Count("hereisDeath"), c.attempts);
        // Spent either way, leaving its impact behind.
        EXPECT_EQ(CountObjectsNamed("Impact"), 1);
        DestroyImmediate(body);
        if (limb) DestroyImmediate(limb);
        // Lets this case's impact effect expire; otherwise the next case would count two.
        runner->RunSeconds(4);
    }
}

TEST_F(OrbTest, AnObjectThatIsBothEnemyAndBarrelIsTreatedAsAnEnemy) {
    GameObject* both = Box("Both", {0, 1, 6});
    WatchingEnemy(*both, Orb::PowersType::Fire);
    auto* barrel = both->AddComponent<ExplosiveBarrel>();
    // Water does not match the enemy's Fire, so the enemy rule means no hit at all. Had the barrel
    // been considered first, it would have exploded.
    Ref<GameObject> orb = Launch(Orb::PowersType::Water);
    ASSERT_TRUE(FlyUntilGone(orb));
    EXPECT_FALSE(barrel->exploded);
    EXPECT_EQ(log.Count("hereisDeath"), 0);
}

TEST_F(OrbTest, EveryPowerSetsOffABarrel) {
    for (int p = 0; p < Orb::PowersCount; ++p) {
        SCOPED_TRACE(p);
        GameObject* target = Box("Barrel", {0, 1, 6});
        // Held as a Ref because the explosion destroys the component, and the test has to see
        // that.
        Ref<ExplosiveBarrel> barrel = target->AddComponent<ExplosiveBarrel>();
        Ref<GameObject> orb = Launch(static_cast<Orb::PowersType>(p));
        ASSERT_TRUE(FlyUntilGone(orb));
        EXPECT_FALSE(barrel) << "an exploded barrel is removed";
    }
}

TEST_F(OrbTest, BulletsThePlayerAndOtherOrbsAreFlownPast) {
    GameObject* bullet = Box("Bullet", {0, 1, 3}, {0.3f, 0.3f, 0.3f});
    // Disabled components still mark what the object is: the orb passes it all the same.
    bullet->AddComponent<BulletScript>()->SetEnabled(false);
    GameObject* player = Box("Player", {0, 1, 6});
    player->AddComponent<PlayerController>()->SetEnabled(false);
    GameObject* otherOrb = Box("Parked", {0, 1, 9}, {0.3f, 0.3f, 0.3f});
    otherOrb->AddComponent<Orb>()->SetEnabled(false);
    GameObject* wall = Box("Wall", {0, 1, 14}, {4, 4, 0.5f});

    Ref<GameObject> orb = Launch(Orb::PowersType::Fire);
    ASSERT_TRUE(FlyUntilGone(orb));
    // It came to rest at the wall, in front of its face.
    ASSERT_EQ(CountObjectsNamed("FireImpact"), 1);
    GameObject* impact = nullptr;
    world->ForEachObject([&](GameObject& o) {
        if (o.Name().find("FireImpact") != std::string::npos) impact = &o;
        return impact != nullptr;
    });
    // The wall is 0.5 deep, so its near face is 0.25 before its centre, and the effect sits
    // another 0.15 in front: 14 - 0.25 - 0.15 = 13.6.
    EXPECT_NEAR(impact->GetTransform().Position().z, wall->GetTransform().Position().z - 0.25f - 0.15f,
                0.05f);
    // Its up axis points back along the wall's normal.
    EXPECT_NEAR(impact->GetTransform().Up().z, -1, 1e-3f);
}

TEST_F(OrbTest, LooseBodiesArePushedHarderUpTheHigherTheyAreHit) {
    for (float height : {1.0f, 3.0f}) {
        SCOPED_TRACE(height);
        GameObject* crate = Box("Crate", {0, height, 6});
        auto* body = crate->AddComponent<Rigidbody>();
        // Gravity would change the vertical speed between the hit and the reading.
        body->SetUseGravity(false);
        body->SetMass(2);
        Ref<GameObject> orb = Launch(Orb::PowersType::Stone, {0, height, 0});
        ASSERT_TRUE(FlyUntilGone(orb));
        const Vector3 v = body->Velocity();
        // Impulse (w.x * 5, h + 5, w.z * 5) on a body of mass 2, w pointing straight ahead.
        EXPECT_NEAR(v.x, 0, 0.05f);
        // Height 1 gives (1 + 5) / 2 = 3 and height 3 gives 4, while the forward speed is 2.5 both
        // times.
        EXPECT_NEAR(v.y, (height + 5) / 2, 0.05f);
        EXPECT_NEAR(v.z, 5.0f / 2, 0.05f);
        DestroyImmediate(crate);
    }
}

TEST_F(OrbTest, NamedTrailsOutliveTheOrbButNotTheFirstEffect) {
    Box("Wall", {0, 1, 6}, {4, 4, 0.5f});
    Ref<GameObject> first = Launch(Orb::PowersType::Leaf);
    ASSERT_TRUE(FlyUntilGone(first));
    EXPECT_EQ(CountObjectsNamed("LeafTrail"), 1);
    // The detached trail has a limited life of its own and must have ended before the second orb
    // is counted.
    runner->RunSeconds(2.1f);
    EXPECT_EQ(CountObjectsNamed("LeafTrail"), 0);

    // With the orb's own glow switched off the trail is the first effect of the hierarchy: it goes with the
    // orb.
    Ref<GameObject> second = Launch(Orb::PowersType::Leaf);
    second->GetComponent<ParticleSystem>()->SetEnabled(false);
    ASSERT_TRUE(FlyUntilGone(second));
    runner->StepFrames(1);
    EXPECT_EQ(CountObjectsNamed("LeafTrail"), 0);
}

TEST_F(OrbTest, StartAttachesTheFlightEffectAndLeavesTheFlashBehind) {
    // Slow and with nothing in its way, so the orb is still flying when the flash has run out.
    Ref<GameObject> orb = Launch(Orb::PowersType::Thunder, {0, 1, 0}, 5);
    runner->StepFrames(1);
    ASSERT_TRUE(orb);
    Orb* component = orb->GetComponent<Orb>();
    ASSERT_TRUE(component->projectileParticle);
    EXPECT_EQ(component->projectileParticle->GetTransform().Parent(), &orb->GetTransform());
    ASSERT_TRUE(component->muzzleParticle);
    // Having no parent, the flash stays where the orb was launched instead of travelling with it.
    EXPECT_EQ(component->muzzleParticle->GetTransform().Parent(), nullptr);
    runner->RunSeconds(1.6f);
    EXPECT_FALSE(component->muzzleParticle);
    EXPECT_TRUE(component->projectileParticle) << "the orb has hit nothing yet";
}
