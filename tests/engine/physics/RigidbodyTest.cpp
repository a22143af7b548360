/*
 * Steps bodies through 0.02 s frames and checks how their velocity and position answer to forces,
 * gravity, kinematic moves, direct changes of the transform, constraints and contacts. Many tests
 * begin with FloatingBody, a ball without gravity, so that a change in its motion comes from the
 * call being tested. Where several cases run in the same place, the bodies of one are removed
 * before the next is built.
 */
#include "engine/core/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheyShould) {
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 push;
        Vector3 atOnce;     // velocity right after the call
        Vector3 afterStep;  // velocity after one 0.02 s step
    };
    // Impulse and Force divide by mass, the other two do not: 4 / 2 = 2 m/s at once, while 100 / 2
    // = 50 m/s per second needs the 0.02 s step to become 1 m/s. That is why the last two show
    // nothing right after the call.
    const Case cases[] = {
        {ForceMode::Impulse, 2, {4, 0, 0}, {2, 0, 0}, {2, 0, 0}},
        {ForceMode::VelocityChange, 5, {3, 0, 1}, {3, 0, 1}, {3, 0, 1}},
        {ForceMode::Force, 2, {100, 0, 0}, {0, 0, 0}, {1, 0, 0}},
        {ForceMode::Acceleration, 4, {50, 0, 0}, {0, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Rigidbody* body = FloatingBody({0, 0, 0}, c.mass);
        body->AddForce(c.push, c.mode);
        EXPECT_NEAR(glm::distance(body->Velocity(), c.atOnce), 0, 1e-5f) << static_cast<int>(c.mode);
        runner.StepFrames(1);
        EXPECT_NEAR(glm::distance(body->Velocity(), c.afterStep), 0, 1e-4f) << static_cast<int>(c.mode);
        // A force lasts one step only.
        runner.StepFrames(1);
        EXPECT_NEAR(glm::distance(body->Velocity(), c.afterStep), 0, 1e-4f) << static_cast<int>(c.mode);
        DestroyImmediate(&body->GetGameObject());
    }
}

TEST_F(RigidbodyTest, GravityFallsUnlessTurnedOffOrKinematic) {
    Rigidbody* falling = FloatingBody({0, 10, 0});
    falling->SetUseGravity(true);
    Rigidbody* weightless = FloatingBody({5, 10, 0});
    Rigidbody* kinematic = FloatingBody({10, 10, 0});
    kinematic->SetUseGravity(true);
    kinematic->SetIsKinematic(true);
    kinematic->AddForce({0, 100, 0}, ForceMode::VelocityChange);

    runner.StepFrames(50);  // one second
    EXPECT_NEAR(falling->Velocity().y, -9.81f, 1e-3f);
    // A sum of 0.02 s steps differs from the formula: if a step moves the body by its new speed,
    // the fall is 9.81 * 0.0004 * 1275 = 5.0 m against 4.9, hence the wide tolerance.
    EXPECT_NEAR(falling->GetTransform().Position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(weightless->GetTransform().Position().y, 10);
    EXPECT_FLOAT_EQ(kinematic->GetTransform().Position().y, 10);

    Physics::SetGravity({0, 0, 0});
    Vector3 before = falling->Velocity();
    runner.StepFrames(5);
    EXPECT_NEAR(glm::distance(falling->Velocity(), before), 0, 1e-4f);
}

TEST_F(RigidbodyTest, AKinematicBodyHasTheSpeedOfItsMovesAndPassesItOn) {
    // Two paddles moved 0.1 m and turned 2 degrees each step (5 m/s, 1.745 rad/s): one gives its speed
    // to a ball it runs into, the other, in the clear, keeps it once let go.
    auto paddleAt = [&](float z) {
        Rigidbody* paddle = Box({0, 0, z}, {0.2f, 1, 1})->GetGameObject().AddComponent<Rigidbody>();
        paddle->SetIsKinematic(true);
        // One step of gravity would add 0.196 m/s to the thrown paddle, far past the 1e-3 allowed
        // below.
        paddle->SetUseGravity(false);
        return paddle;
    };
    Rigidbody* hitting = paddleAt(0);
    Rigidbody* thrown = paddleAt(5);
    // The paddle ends at x = 1.2, where the ball starts, so the two have to meet on the way.
    Rigidbody* ball = FloatingBody({1.2f, 0, 0});
    for (int step = 1; step <= 12; ++step) {
        for (Rigidbody* paddle : {hitting, thrown}) {
            Transform& t = paddle->GetTransform();
            t.SetPositionAndRotation({0.1f * static_cast<float>(step), 0, t.Position().z},
                                     Math::Euler({0, 2.0f * static_cast<float>(step), 0}));
        }
        runner.StepFrames(1);
    }
    EXPECT_GT(ball->Velocity().x, 4.5f);
    thrown->SetIsKinematic(false);
    runner.StepFrames(1);
    EXPECT_NEAR(thrown->GetTransform().Position().x, 1.3f, 0.01f);
    EXPECT_NEAR(glm::distance(thrown->Velocity(), Vector3(5, 0, 0)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(thrown->AngularVelocity(), Vector3(0, 2 * Math::Deg2Rad / 0.02f, 0)), 0, 0.01f);

    // A kinematic body that stood still for a step has stopped.
    Rigidbody* still = FloatingBody({0, 5, 0});
    still->SetIsKinematic(true);
    runner.StepFrames(1);
    still->GetTransform().SetPosition({1, 5, 0});
    runner.StepFrames(1);
    EXPECT_NEAR(still->Velocity().x, 50, 1e-3f);
    runner.StepFrames(1);
    EXPECT_NEAR(glm::length(still->Velocity()), 0, 1e-6f);
}

TEST_F(RigidbodyTest, MovingTheTransformMovesTheBody) {
    Rigidbody* body = FloatingBody({0, 0, 0});
    body->SetVelocity({1, 0, 0});
    runner.StepFrames(1);
    body->GetTransform().SetPosition({0, 7, 0});
    EXPECT_NEAR(body->Position().y, 7, 1e-5f);
    runner.StepFrames(1);
    EXPECT_NEAR(body->GetTransform().Position().y, 7, 1e-5f);
    EXPECT_NEAR(body->Velocity().x, 1, 1e-5f);
    body->MovePosition({3, 3, 3});
    runner.StepFrames(1);
    // The target is reached and the velocity of 1 m/s is kept, which adds 0.02 m in the same step.
    EXPECT_NEAR(glm::distance(body->GetTransform().Position(), Vector3(3.02f, 3, 3)), 0, 1e-4f);
}

TEST_F(RigidbodyTest, BoxComesToRestOnStaticGround) {
    Box({0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* crate = Box({0, 3, 0}, {1, 1, 1})->GetGameObject().AddComponent<Rigidbody>();
    runner.StepFrames(150);
    // The ground's top is at y = 0, so the crate's centre rests half its height above. The 2.5 m
    // fall takes about 0.7 s of the 3 s run.
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(crate->Velocity()), 0, 0.05f);
}

TEST_F(RigidbodyTest, BodiesAtRestWakeWhenWhatHoldsThemMovesAway) {
    // A crate settled (and asleep) on a platform that stood still (and slept too): sliding the platform
    // out from under it, fast or at once, lets it fall. Scenery without a body does the same.
    struct Case {
        bool kinematic;
        float slide;
    };
    // slide is the whole way covered in ten steps: 3 gives 0.3 m a step, drawn along under the
    // crate, while 50 gives 5 m, so that the 2 m platform is gone in one.
    for (const Case& c : {Case{true, 3}, Case{true, 50}, Case{false, 50}}) {
        SCOPED_TRACE(testing::Message() << (c.kinematic ? "kinematic " : "scenery ") << c.slide);
        BoxCollider* platform = Box({0, -0.5f, 0}, {2, 1, 2});
        if (c.kinematic) platform->GetGameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
        Rigidbody* crate = Box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f})->GetGameObject().AddComponent<Rigidbody>();
        runner.StepFrames(100);
        // A crate still awake would fall in any case and prove nothing about waking.
        ASSERT_TRUE(crate->IsSleeping());
        for (int step = 1; step <= 10; ++step) {
            platform->GetTransform().SetPosition({c.slide * static_cast<float>(step) / 10, -0.5f, 0});
            runner.StepFrames(1);
        }
        runner.StepFrames(40);
        EXPECT_LT(crate->GetTransform().Position().y, -1);
        Destroy(&platform->GetGameObject());
        Destroy(&crate->GetGameObject());
        runner.StepFrames(1);
    }
}

TEST_F(RigidbodyTest, FrozenRotationAndPositionAxesStayPut) {
    Rigidbody* body = FloatingBody({0, 0, 0});
    // Frozen before the spin and the push; of the push (1, 1, 0) just x is left, 1 m/s for 0.2 s,
    // which gives 0.2 m.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    body->SetAngularVelocity({0, 5, 0});
    body->AddForce({1, 1, 0}, ForceMode::VelocityChange);
    runner.StepFrames(10);
    EXPECT_NEAR(glm::angle(body->GetTransform().Rotation()), 0, 1e-4f);
    EXPECT_NEAR(body->GetTransform().Position().y, 0, 1e-5f);
    EXPECT_NEAR(body->GetTransform().Position().x, 0.2f, 1e-4f);
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastBallAtAThinWall) {
    Box({0, 0, 5}, {4, 4, 0.1f});
    // Returns how far the ball gets in three steps. The wall is 0.1 m thick and a step is 6 m, so
    // a ball checked just at the ends of its steps goes from z = 0 to 6 without meeting it.
    auto launch = [&](CollisionDetectionMode mode) {
        Rigidbody* ball = FloatingBody({0, 0, 0});
        ball->GetGameObject().GetComponent<SphereCollider>()->SetRadius(0.1f);
        ball->SetCollisionDetectionMode(mode);
        ball->SetVelocity({0, 0, 300});  // 6 m per step
        runner.StepFrames(3);
        float z = ball->GetTransform().Position().z;
        // Removed so that the next launch finds its start clear; z is read first because the ball
        // is gone afterwards.
        DestroyImmediate(&ball->GetGameObject());
        return z;
    };
    EXPECT_LT(launch(CollisionDetectionMode::ContinuousDynamic), 5);
    EXPECT_GT(launch(CollisionDetectionMode::Discrete), 5);
}

TEST_F(RigidbodyTest, TemplateInstancesGetBodiesOfTheirOwn) {
    GameObject* tpl = world.CreateTemplate("Crate");
    tpl->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* tplBody = tpl->AddComponent<Rigidbody>();
    tplBody->SetUseGravity(false);
    tplBody->SetMass(2);

    GameObject* a = Instantiate(tpl, Vector3(0, 0, 5), Quaternion(1, 0, 0, 0));
    GameObject* b = Instantiate(tpl, Vector3(3, 0, 5), Quaternion(1, 0, 0, 0));
    Rigidbody* bodyA = a->GetComponent<Rigidbody>();
    Rigidbody* bodyB = b->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(bodyB->Mass(), 2);
    EXPECT_FALSE(bodyB->UseGravity());
    // Mass 2 came over from the template, so the impulse gives 4 / 2 = 2 m/s, or 0.4 m in the ten
    // steps below.
    bodyA->AddForce({0, 4, 0}, ForceMode::Impulse);
    EXPECT_NEAR(bodyA->Velocity().y, 2, 1e-5f);
    EXPECT_NEAR(glm::length(bodyB->Velocity()), 0, 1e-6f);

    runner.StepFrames(10);
    EXPECT_GT(a->GetTransform().Position().y, 0.3f);
    EXPECT_FLOAT_EQ(b->GetTransform().Position().y, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetRigidbody(), bodyB);
    // The template itself is never in the world.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100) && hit.GetRigidbody() == tplBody);
}
