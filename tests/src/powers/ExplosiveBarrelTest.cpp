#include "engine/core/Log.h"
#include "src/enemies/EnemyControllerRef.h"
#include "src/powers/ExplosiveBarrel.h"
#include "tests/src/powers/PowersFixture.h"

using namespace Engine;

class ExplosiveBarrelTest : public PowersFixture {
protected:
    ExplosiveBarrel* Barrel(const Vector3& at) {
        return Instantiate(Template("powers/ExplosiveBarrel.json"), at, Quaternion(1, 0, 0, 0))
            ->GetComponent<ExplosiveBarrel>();
    }
    LogCapture log;
};

TEST_F(ExplosiveBarrelTest, AChainSetsOffEachBarrelInReachExactlyOnce) {
    // Each reaches its neighbours both ways; the last one stands out of everyone's reach.
    Ref<ExplosiveBarrel> a = Barrel({0, 0, 0});
    Ref<ExplosiveBarrel> b = Barrel({1.5f, 0, 0});
    Ref<ExplosiveBarrel> c = Barrel({3.0f, 0, 0});
    Ref<ExplosiveBarrel> far = Barrel({8.0f, 0, 0});
    runner->StepFrames(1);

    a->Explode();
    EXPECT_TRUE(b->exploded);
    EXPECT_TRUE(c->exploded);
    EXPECT_FALSE(far->exploded);
    EXPECT_EQ(CountObjectsNamed("BarrelExplosion"), 3);
    a->Explode();
    EXPECT_EQ(CountObjectsNamed("BarrelExplosion"), 3) << "a second call does nothing";
    runner->StepFrames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(c);
    EXPECT_TRUE(far);
    // The blast sounds were let go and play on; the intact barrel keeps its own.
    int looseSounds = 0;
    world->ForEachObject([&](GameObject& o) {
        if (o.Name().find("BlastSound") != std::string::npos && !o.GetTransform().Parent()) ++looseSounds;
        return false;
    });
    EXPECT_EQ(looseSounds, 3);
}

TEST_F(ExplosiveBarrelTest, EnemiesInReachAreHitWhateverTheirPowerOncePerCollider) {
    GameObject* near = Box("Near", {1, 0.5f, 0});
    WatchingEnemy(*near, Orb::PowersType::Thunder);
    GameObject* farAway = Box("Far", {6, 0.5f, 0});
    WatchingEnemy(*farAway, Orb::PowersType::Fire);
    // A limb of the far enemy that lies in reach brings it in through its reference.
    GameObject* limb = Box("Arm", {0, 0.5f, -1.2f}, {0.3f, 0.3f, 0.3f});
    limb->AddComponent<EnemyControllerRef>()->SetEnemyController(farAway->GetComponent<EnemyController>());
    ExplosiveBarrel* barrel = Barrel({0, 0, 0});
    runner->StepFrames(1);

    barrel->Explode();
    EXPECT_EQ(log.Count("hereisDeath"), 2);
}
