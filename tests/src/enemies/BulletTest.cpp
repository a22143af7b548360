/*
 * Fires single bullets through the arena and checks what they leave behind: harm to the player, an
 * impact object, a push on a loose body, or nothing when they run out of time. A test holds its
 * bullet by a `Ref`, which turns false once the bullet is destroyed, and steps the runner until
 * that happens. Impacts are then counted by object name.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "src/enemies/BulletScript.h"
#include "tests/src/enemies/EnemiesFixture.h"

using namespace Engine;

class BulletTest : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadArena();
    }

    // The bullet covers `speed` times the fixed step in a second: the default 500 at a step of
    // 0.02 gives 10 m/s. The speed is set before the bullet's first frame.
    BulletScript* Fire(const Vector3& from, const Vector3& direction, float speed = 500) {
        GameObject* bullet =
            Instantiate(Template("enemies/templates/Bullet.json"), from, Math::LookRotation(direction));
        auto* script = bullet->GetComponent<BulletScript>();
        script->bulletSpeed = speed;
        return script;
    }

    int Count(const char* name) const {
        int count = 0;
        world->ForEachObject([&](GameObject& o) {
            count += o.Name() == name;
            // Returning false keeps the walk going, so objects after the first match are counted
            // too.
            return false;
        });
        return count;
    }
};

TEST_F(BulletTest, HitsThePlayerOnceAndDisappearsInThatStep) {
    Ref<BulletScript> bullet = Fire({0, 1.2f, 6}, {0, 0, -1});
    EXPECT_TRUE(runner->RunUntil([&] { return !bullet; }, 2));
    EXPECT_EQ(player->strength, 9);
    EXPECT_EQ(Count("BulletImpact"), 1);
    // A further second shows that neither the impact object nor a late contact takes strength
    // again.
    RunSeconds(1);
    EXPECT_EQ(player->strength, 9);
}

TEST_F(BulletTest, FliesAtSpeedTimesStepAndVanishesAfterItsLifetime) {
    // Starts at x = 10 and flies away from the player, so that its lifetime ends it and not a hit.
    Ref<BulletScript> bullet = Fire({10, 1.2f, 6}, {1, 0, 0}, 50);
    runner->StepFrames(1);
    const Vector3 start = bullet->GetTransform().Position();
    RunSeconds(1);
    EXPECT_NEAR(glm::distance(bullet->GetTransform().Position(), start), 1.0f, 0.05f);
    EXPECT_TRUE(runner->RunUntil([&] { return !bullet; }, 4.5f));
    // The clock includes the one frame stepped while loading the arena: 0.02 s and a lifetime of 5
    // s.
    EXPECT_NEAR(Time::Now(), 5.02, 0.05);
    EXPECT_EQ(Count("BulletImpact"), 0);

    // Half the step gives half the distance in the same second: 50 * 0.01 = 0.5 m instead of 50 *
    // 0.02 = 1 m.
    Time::SetFixedDeltaTime(0.01f);
    bullet = Fire({10, 1.2f, 6}, {1, 0, 0}, 50);
    runner->StepFrames(1);
    const Vector3 again = bullet->GetTransform().Position();
    RunSeconds(1);
    EXPECT_NEAR(glm::distance(bullet->GetTransform().Position(), again), 0.5f, 0.05f);
    // The step is a static setting and must be put back. The checks above do not return early on
    // failure, so this line is reached.
    Time::SetFixedDeltaTime(0.02f);
}

TEST_F(BulletTest, PushesALooseBodyUpByTheHeightOfTheHit) {
    GameObject* crate = GameObject::Create("Crate");
    crate->GetTransform().SetPosition({5, 3, 6});
    crate->AddComponent<BoxCollider>();
    auto* body = crate->AddComponent<Rigidbody>();
    // Without this the crate would fall before the bullet arrives, changing both the height of the
    // hit and the upward velocity that is measured.
    body->SetUseGravity(false);
    Ref<BulletScript> bullet = Fire({5, 3, 10}, {0, 0, -1});
    EXPECT_TRUE(runner->RunUntil([&] { return !bullet; }, 2));
    // Impulse (5 w.x, h + 5, 5 w.z) on a 1 kg body hit at h = 3 from behind.
    EXPECT_NEAR(body->Velocity().y, 8, 0.3f);
    // With w = (0, 0, -1) the impulse is (0, 3 + 5, 5 * -1) = (0, 8, -5), which on 1 kg is also
    // the velocity.
    EXPECT_NEAR(body->Velocity().z, -5, 0.3f);
    EXPECT_EQ(player->strength, 10);
    EXPECT_EQ(Count("BulletImpact"), 1);
}
