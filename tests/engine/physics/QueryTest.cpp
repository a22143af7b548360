/*
 * Exercises sphere casts, raycasts, linecasts and sphere overlaps against small scenes whose
 * answers can be worked out by hand. The first tests check geometry, the filtering by layer,
 * trigger and predicate, and the order of overlap results. Others move, disable, destroy or
 * relayer colliders between queries and expect the next answer to show it, often with no step in
 * between. A stale position would then give a different collider or distance, which is how these
 * tests catch it.
 */
#include <limits>

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;

using QueryTest = PhysicsFixture;

// The nearest ball stands 0.3 to the side, so the sweep strikes it off centre and the distance is
// not simply 5 less the two radii.
TEST_F(QueryTest, SphereCastHitsTheNearestOfSeveralBodies) {
    // Made far to near, so that enable order cannot pass for distance order.
    FloatingBody({0, 0, 15});
    Rigidbody* middle = FloatingBody({0, 0, 10});
    SphereCollider* nearest = Ball({0.3f, 0, 5}, 0.5f);
    nearest->GetGameObject().AddComponent<Rigidbody>()->SetUseGravity(false);
    (void)middle;

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider, nearest);
    EXPECT_EQ(hit.GetRigidbody(), nearest->AttachedRigidbody());
    // The two spheres touch where their centres are 0.75 apart along the sweep's line.
    float expected = 5 - std::sqrt(0.75f * 0.75f - 0.3f * 0.3f);
    // This comes to 5 - sqrt(0.5625 - 0.09), about 4.31.
    EXPECT_NEAR(hit.distance, expected, 0.02f);
    // The normal runs from the ball's centre to the sweeping sphere's, about (-0.3, 0, -0.687) /
    // 0.75, so its z is near -0.92.
    EXPECT_LT(hit.normal.z, -0.8f);
    EXPECT_NEAR(glm::distance(hit.point, Vector3(0.3f, 0, 5)), 0.5f, 0.02f);
}

TEST_F(QueryTest, SphereCastMissesWhatIsBesideOrBeyondItsReach) {
    Ball({0, 0, 5});
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, hit, 100));
    // Contact would come at 5 - 0.5 - 0.25 = 4.25, just beyond the reach of 4.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit, 4));
    // Two units to the side is more than the 0.75 at which the spheres would touch.
    EXPECT_FALSE(Physics::SphereCast({2, 0, 0}, 0.25f, {0, 0, 1}, hit, 100));
    // A direction of no length counts as a miss, even with a long reach.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 0}, hit, 100));
    // After nothing but misses the hit still names no collider.
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(QueryTest, SphereCastMeetsEachShapeWhereItTouches) {
    Ball({0, 0, 5}, 0.5f);
    // The height counts the round caps: with height 2 and radius 0.5 the ends lie 1 from the
    // centre and the straight part reaches 0.5 each way.
    auto capsule = [](const Vector3& at, CapsuleCollider::Axis axis) {
        auto* c = GameObject::Create("Capsule")->AddComponent<CapsuleCollider>();
        c->GetTransform().SetPosition(at);
        c->SetDirection(axis);
        c->SetRadius(0.5f);
        c->SetHeight(2);
    };
    capsule({10, 0, 5}, CapsuleCollider::Axis::Y);
    capsule({20, 0, 5}, CapsuleCollider::Axis::Z);
    Box({30, 0, 5}, {2, 2, 2});
    struct Case {
        const char* name;
        Vector3 origin, direction;
        Vector3 point, normal;
    };
    // The side case strikes at y = 0.3, on the straight part of the capsule, so its normal stays
    // level.
    const Case cases[] = {
        {"sphere", {0, 0, 0}, {0, 0, 1}, {0, 0, 4.5f}, {0, 0, -1}},
        {"capsule side", {10, 0.3f, 0}, {0, 0, 1}, {10, 0.3f, 4.5f}, {0, 0, -1}},
        {"capsule cap from above", {10, 5, 5}, {0, -1, 0}, {10, 1, 5}, {0, 1, 0}},
        {"capsule cap end on", {20, 0, 0}, {0, 0, 1}, {20, 0, 4}, {0, 0, -1}},
        {"box", {30, 0, 0}, {0, 0, 1}, {30, 0, 4}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast(c.origin, 0.25f, c.direction, hit, 100)) << c.name;
        EXPECT_NEAR(glm::distance(hit.point, c.point), 0, 0.02f) << c.name;
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 0.02f) << c.name;
        // The distance is how far the sphere's centre travels, not how far off the touched point
        // is. For the ball, the centre stops at z = 4.5 - 0.25 = 4.25.
        EXPECT_NEAR(hit.distance, glm::distance(c.origin, c.point + c.normal * 0.25f), 0.02f) << c.name;
    }
}

// The cast starts inside both a body's ball and a capsule without a body; neither may be reported,
// or a character could not sweep from its own position.
TEST_F(QueryTest, SphereCastFromInsideItsOwnColliderHitsWhatLiesAhead) {
    Rigidbody* caster = FloatingBody({0, 0, 0});
    auto* around = GameObject::Create("Capsule")->AddComponent<CapsuleCollider>();
    BoxCollider* ahead = Box({0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider, ahead);
    // The box's near face is at 4.5, and the sphere's radius takes off 0.5.
    EXPECT_NEAR(hit.distance, 4, 0.02f);
    (void)caster;
    (void)around;
}

TEST_F(QueryTest, OverlapSphereFindsEachShapeJustWithinReach) {
    Ball({0, 0, 0}, 0.5f);
    // With the default radius of 0.5 and height 3 along x, the capsule ends at 11.5. A probe of
    // 0.25 therefore touches the end up to x = 11.75, and the side up to y = 0.75.
    auto* capsule = GameObject::Create("Capsule")->AddComponent<CapsuleCollider>();
    capsule->GetTransform().SetPosition({10, 0, 0});
    capsule->SetDirection(CapsuleCollider::Axis::X);
    capsule->SetHeight(3);
    BoxCollider* box = Box({20, 0, 0}, {2, 2, 2});
    // The corner then lies at x = 21.414, so a probe of 0.25 reaches it up to about 21.66: 21.6
    // touches and 21.7 does not.
    box->GetTransform().SetEulerAngles({0, 45, 0});
    struct Case {
        const char* name;
        Vector3 center;
        bool found;
    };
    // Probes of radius 0.25.
    const Case cases[] = {
        {"sphere within", {0, 0.74f, 0}, true},
        {"sphere beyond", {0, 0.76f, 0}, false},
        {"capsule side within", {10.9f, 0.74f, 0}, true},
        {"capsule side beyond", {10.9f, 0.76f, 0}, false},
        {"capsule end within", {11.74f, 0, 0}, true},
        {"capsule end beyond", {11.76f, 0, 0}, false},
        // The box turned 45 degrees puts its corner 1.414 along x.
        {"turned box corner within", {21.6f, 0, 0}, true},
        {"turned box corner beyond", {21.7f, 0, 0}, false},
    };
    // Through every layer the broadphase is searched; through the colliders' one alone they are looked at
    // one by one: the answers must not differ.
    for (const Case& c : cases) {
        for (LayerMask mask : {LayerMask(Physics::AllLayers), LayerMask::Of({0})})
            EXPECT_EQ(Physics::OverlapSphere(c.center, 0.25f, mask).size(), c.found ? 1u : 0u)
                << c.name << " through " << mask.value;
    }
}

TEST_F(QueryTest, LayerMasksAndTriggers) {
    struct Case {
        const char* name;
        int nearLayer;
        bool nearIsTrigger;
        bool settingsHitTriggers;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        bool hitsNear;
    };
    const Case cases[] = {
        {"plain", 0, false, true, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true},
        {"masked layer", 8, false, true, ~(1u << 8), QueryTriggerInteraction::UseGlobal, false},
        {"mask names layer", 8, false, true, LayerMask::Of({8}), QueryTriggerInteraction::UseGlobal, true},
        {"ignore-raycast layer", 2, false, true, Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, false},
        {"trigger by settings", 0, true, true, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true},
        {"trigger off in settings", 0, true, false, Physics::AllLayers, QueryTriggerInteraction::UseGlobal,
         false},
        {"trigger ignored", 0, true, true, Physics::AllLayers, QueryTriggerInteraction::Ignore, false},
        {"trigger asked for", 0, true, false, Physics::AllLayers, QueryTriggerInteraction::Collide, true},
    };
    for (const Case& c : cases) {
        // A world for each case keeps the balls of earlier cases out of the counts below.
        World caseWorld;
        Physics::SetQueriesHitTriggers(c.settingsHitTriggers);
        SphereCollider* nearCollider = Ball({0, 0, 5}, 0.5f, c.nearLayer);
        nearCollider->SetIsTrigger(c.nearIsTrigger);
        // Wherever the near ball must be passed over, the mask still lets in layer 0, so this
        // plain ball is hit instead. That lets the two assertions below demand a hit in every
        // case.
        SphereCollider* farCollider = Ball({0, 0, 10});
        RaycastHit sweep, ray;
        ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, sweep, 100, c.mask, c.triggers))
            << c.name;
        ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), ray, 100, c.mask, c.triggers)) << c.name;
        EXPECT_EQ(sweep.collider, c.hitsNear ? nearCollider : farCollider) << c.name;
        EXPECT_EQ(ray.collider, c.hitsNear ? nearCollider : farCollider) << c.name;
        // The sphere covers z from 4 to 6 and the far ball begins at 9.5, so the count speaks for
        // the near ball alone.
        auto overlap = Physics::OverlapSphere({0, 0, 5}, 1, c.mask, c.triggers);
        EXPECT_EQ(overlap.size(), c.hitsNear ? 1u : 0u) << c.name;
    }
}

TEST_F(QueryTest, RaycastReportsPointNormalAndDistanceOnEveryShape) {
    Box({0, 0, 10}, {2, 2, 2});
    auto* capsule = GameObject::Create("Capsule")->AddComponent<CapsuleCollider>();
    capsule->GetTransform().SetPosition({10, 0, 10});
    auto* mesh = GameObject::Create("Ground")->AddComponent<MeshCollider>();
    // Two triangles make a square 100 wide at y = -3. Both are wound so that the cross product of
    // their edges points up, as the expected normal does. The ray at x = 20 lands in the second
    // one.
    mesh->SetMesh({{-50, -3, -50}, {-50, -3, 50}, {50, -3, -50}, {50, -3, 50}}, {0, 1, 2, 2, 1, 3});
    struct Case {
        Vector3 origin, direction;
        Vector3 point, normal;
    };
    // The capsule keeps its default size, whose top is 1 above its centre.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 9}, {0, 0, -1}},
        {{10, 5, 10}, {0, -1, 0}, {10, 1, 10}, {0, 1, 0}},
        {{20, 0, 0}, {0, -1, 0}, {20, -3, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
        EXPECT_NEAR(glm::distance(hit.point, c.point), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-3f);
        EXPECT_NEAR(hit.distance, glm::distance(c.origin, c.point), 1e-3f);
    }
}

TEST_F(QueryTest, OverlapSphereListsEachTouchedColliderOnceInEnableOrder) {
    // Despite its distance this ball is within reach: its surface begins at 1.4 - 0.5 = 0.9,
    // inside the radius of 1. The one at z = 3 begins at 2.5 and is not.
    SphereCollider* far = Ball({0, 0, 1.4f});
    SphereCollider* outside = Ball({0, 0, 3});
    BoxCollider* box = Box({0.5f, 0, 0}, {1, 1, 1});
    // A body with two colliders: each collider counts on its own.
    Rigidbody* body = FloatingBody({-1, 0, 0});
    auto* second = body->GetGameObject().AddComponent<BoxCollider>();
    second->SetCenter({0, 0.5f, 0});
    // The body's ball was added when the body was made, before the box, so it comes first of the
    // two.
    SphereCollider* first = body->GetGameObject().GetComponent<SphereCollider>();

    auto found = Physics::OverlapSphere({0, 0, 0}, 1);
    // Vectors compare element by element, so this checks the order as well as the members, and a
    // collider listed twice would fail too.
    std::vector<Collider*> expected{far, box, first, second};
    EXPECT_EQ(found, expected);
    (void)outside;

    // The order stays when the colliders move.
    far->GetTransform().SetPosition({0, 0, -0.5f});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1), expected);
}

// No frame is stepped anywhere in this test, so each query has to take up the changes by itself.
TEST_F(QueryTest, QueriesSeeMovesMadeEarlierInTheSameStep) {
    SphereCollider* ball = Ball({0, 0, 5});
    Rigidbody* body = FloatingBody({0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, ball);

    // The ball leaves the ray and the body comes onto it: the hit must now be the body at 8 - 0.5
    // = 7.5.
    ball->GetTransform().SetPosition({5, 0, 5});
    body->GetTransform().SetPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->AttachedRigidbody(), body);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    // A radius set after the collider joined counts too.
    ball->SetRadius(6);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, ball);

    // So does a move of a parent, for sweeps as for rays.
    GameObject* holder = GameObject::Create("Holder");
    ball->GetTransform().SetParent(&holder->GetTransform());
    // Only the parent is moved here. The ball goes 50 along x with it, out of the sweep's way even
    // at radius 6, and the body is hit again.
    holder->GetTransform().SetPosition({50, 0, 0});
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider->AttachedRigidbody(), body);
}

TEST_F(QueryTest, AKinematicBodyCreepingAStepAtATimeIsFoundWhereItGot) {
    // Steps of a centimetre: the box stays inside its broadphase leaf for some, outgrows it in others.
    BoxCollider* box = Box({0, 0, 0}, {1, 1, 1});
    box->GetGameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    runner.StepFrames(1);
    for (int step = 1; step <= 30; ++step) {
        const float x = 0.01f * static_cast<float>(step);
        box->GetTransform().SetPosition({x, 0, 0});
        runner.StepFrames(1);
        RaycastHit hit;
        // The ray comes down 0.005 inside the box's leading edge at x + 0.5. A box seen one step
        // late would end at x + 0.49, and the ray would miss it.
        ASSERT_TRUE(Physics::Raycast({x + 0.495f, 5, 0}, {0, -1, 0}, hit)) << step;
        EXPECT_EQ(hit.collider, box);
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    }
}

TEST_F(QueryTest, QueriesThroughSomeLayersLeaveNoMoveUnseenForOthers) {
    SphereCollider* ball = Ball({0, 0, 5}, 0.5f, 8);
    Rigidbody* body = FloatingBody({0, 0, 20});
    // The ball collider sits on the same object as the body, so this puts it on layer 9, apart
    // from the ball on layer 8.
    body->GetGameObject().SetLayer(9);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::Of({8})));
    EXPECT_EQ(hit.collider, ball);

    // Rays that cannot see the body leave its move waiting, however often they are asked ...
    body->GetTransform().SetPosition({0, 0, 3});
    // Asking twice shows that the first query does not drop the waiting move.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::Of({8})));
        EXPECT_EQ(hit.collider, ball);
    }
    // ... and the next ray that can see it finds it where it is now.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::Of({9})));
    EXPECT_EQ(hit.collider->AttachedRigidbody(), body);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    // With both layers in the mask, a body still seen at z = 3 would win over the ball at 5; only
    // its new place at 30 leaves the ball nearest.
    body->GetTransform().SetPosition({0, 0, 30});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::Of({8, 9})));
    EXPECT_EQ(hit.collider, ball);
}

TEST_F(QueryTest, DisabledDestroyedAndInactiveCollidersAreNotFound) {
    SphereCollider* ball = Ball({0, 0, 5});
    RaycastHit hit;
    ball->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    ball->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    ball->GetGameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The ball has to be active again, as it is the hit expected once the body in front of it is
    // gone.
    ball->GetGameObject().SetActive(true);

    Rigidbody* body = FloatingBody({0, 0, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetRigidbody(), body);
    Destroy(&body->GetGameObject());
    // Destroy is given a frame to take effect, while DestroyImmediate below is checked with no
    // step at all.
    runner.StepFrames(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, ball);
    DestroyImmediate(&ball->GetGameObject());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // This sphere spans z from 1 to 7, covering the places where both the ball and the body stood.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 4}, 3).empty());
}

TEST_F(QueryTest, ColliderBelowABodyBelongsToItAndFollowsIt) {
    Rigidbody* body = FloatingBody({0, 0, 0});
    GameObject* arm = GameObject::Create("Arm");
    // Passing false and then setting the local position places the arm relative to the body, 3
    // along z.
    arm->GetTransform().SetParent(&body->GetTransform(), false);
    arm->GetTransform().SetLocalPosition({0, 0, 3});
    auto* armCollider = arm->AddComponent<BoxCollider>();
    // The tie to the body holds at once, before any step.
    EXPECT_EQ(armCollider->AttachedRigidbody(), body);

    body->SetVelocity({10, 0, 0});
    runner.StepFrames(5);  // 0.1 s: 1 m along x
    RaycastHit hit;
    // The ray comes down where the arm should be after the move, at x = 1 and z = 3.
    ASSERT_TRUE(Physics::Raycast({1, 5, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, armCollider);
    // The hit's transform is that of the body, not of the arm that carries the collider.
    EXPECT_EQ(hit.GetTransform(), &body->GetTransform());
    EXPECT_NEAR(arm->GetTransform().Position().x, 1, 1e-3f);
}

TEST_F(QueryTest, AFilteredRaycastLooksThroughTheCollidersItRefuses) {
    SphereCollider* nearBall = Ball({0, 0, 3});
    // A body whose own ball lies in front of the collider it carries.
    Rigidbody* body = FloatingBody({0, 0, 6});
    GameObject* arm = GameObject::Create("Arm");
    arm->GetTransform().SetParent(&body->GetTransform(), false);
    arm->GetTransform().SetLocalPosition({0, 0, 1});
    auto* armCollider = arm->AddComponent<BoxCollider>();
    // Along the ray stand, in order, the near ball at 3, the body's ball at 6, its arm at 7 and
    // this box at 12. Each filter below picks out one of them, or none.
    BoxCollider* farBox = Box({0, 0, 12}, {1, 1, 1});
    const struct {
        const char* name;
        // The flag, when true, leaves out colliders that belong to a body. The function is then
        // asked about a collider, and an empty one refuses nothing.
        ColliderFilter accepts;
        Collider* expected;
    } cases[] = {
        {"everything", {false, [](const Collider&) { return true; }}, nearBall},
        {"on no body", {true, {}}, nearBall},
        {"on no body, past the near ball", {true, [&](const Collider& c) { return &c != nearBall; }}, farBox},
        {"past the near ball",
         {false, [&](const Collider& c) { return &c != nearBall; }},
         body->GetComponent<Collider>()},
        {"a body's second collider",
         {false, [&](const Collider& c) { return &c == armCollider; }},
         armCollider},
        {"only the far box", {false, [&](const Collider& c) { return &c == farBox; }}, farBox},
        {"nothing", {false, [](const Collider&) { return false; }}, nullptr},
    };
    for (const auto& c : cases) {
        // A new hit for each case matters for the one that accepts nothing: its collider must be
        // null, not left over from the case before.
        RaycastHit hit;
        const bool found = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, Physics::AllLayers,
                                            QueryTriggerInteraction::UseGlobal, c.accepts);
        EXPECT_EQ(found, c.expected != nullptr) << c.name;
        EXPECT_EQ(hit.collider, c.expected) << c.name;
        // Stopping at the first collider taken, whichever tree it lies in, finds one just as often.
        EXPECT_EQ(Physics::Linecast({0, 0, 0}, {0, 0, 100}, Physics::AllLayers,
                                    QueryTriggerInteraction::UseGlobal, c.accepts),
                  found)
            << c.name;
    }
    // A query of colliders on no body still sees them where they were last moved to.
    farBox->GetTransform().SetPosition({0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, Physics::AllLayers,
                                 QueryTriggerInteraction::UseGlobal,
                                 {true, [&](const Collider& c) { return &c == farBox; }}));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    // Such a query leaves a body it did not look at to be brought up to date for the next one that does.
    body->GetTransform().SetPosition({0, 0, 2});
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, Physics::AllLayers,
                                 QueryTriggerInteraction::UseGlobal, {true, {}}));
    EXPECT_EQ(hit.collider, nearBall);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, body->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereOfEndlessReachFindsEverything) {
    // Enemies that were hit once watch for the player with the largest float as their radius.
    Ball({0, 0, 0}, 0.5f);
    Ball({0, 1, 3}, 0.3f);
    Box({-40, 0, 25}, {2, 2, 2});
    // The square of 1.0e20 is already too large for a float, so a test on squared distances has to
    // cope with infinity. At 1.0e6 the square still fits, which gives a plain case to compare
    // with.
    for (float radius :
         {1.0e6f, 1.0e20f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()})
        EXPECT_EQ(Physics::OverlapSphere({1, 0, 2}, radius).size(), 3u) << radius;
}

TEST_F(QueryTest, QueriesOfFewLayersFollowLayerChangesNewCollidersAndMovedBodies) {
    SphereCollider* ball = Ball({0, 0, 0}, 0.5f, 8);
    // A mask of a single layer, so each call asks only for the colliders of that layer within 1 of
    // the origin.
    auto seen = [](int layer) { return Physics::OverlapSphere({0, 0, 0}, 1, LayerMask::Of({layer})); };
    EXPECT_EQ(seen(8), std::vector<Collider*>{ball});
    // Asking for layer 9 while it is empty matters: the ball must turn up there later, even though
    // the layer was already searched.
    EXPECT_TRUE(seen(9).empty());

    // Each layer asked for before sees the change.
    ball->GetGameObject().SetLayer(9);
    EXPECT_TRUE(seen(8).empty());
    EXPECT_EQ(seen(9), std::vector<Collider*>{ball});

    SphereCollider* added = Ball({0, 0, 0.5f}, 0.5f, 8);
    EXPECT_EQ(seen(8), std::vector<Collider*>{added});
    // The collider must be gone from layer 8 at once, with no step between.
    DestroyImmediate(&added->GetGameObject());
    EXPECT_TRUE(seen(8).empty());

    // A body whose colliders are on two layers: the query sees only its own layer's, where the body is.
    Rigidbody* body = FloatingBody({20, 0, 0});
    GameObject* arm = GameObject::Create("Arm");
    arm->SetLayer(8);
    arm->GetTransform().SetParent(&body->GetTransform(), false);
    arm->GetTransform().SetLocalPosition({0, 0, 2});
    auto* armCollider = arm->AddComponent<BoxCollider>();
    EXPECT_TRUE(seen(8).empty());
    // The arm, 2 ahead of the body, comes to the origin, while the body's own ball ends at z =
    // -1.5, out of reach. Layer 8 therefore has a hit and layer 0 has none.
    body->GetTransform().SetPosition({0, 0, -2});
    EXPECT_EQ(seen(8), std::vector<Collider*>{armCollider});
    EXPECT_EQ(seen(9), std::vector<Collider*>{ball});
    EXPECT_EQ(seen(0).size(), 0u);
    // One unit nearer, the body's ball reaches to z = -0.5 and is found on layer 0.
    body->GetTransform().SetPosition({0, 0, -1});
    EXPECT_EQ(seen(0), std::vector<Collider*>{body->GetGameObject().GetComponent<SphereCollider>()});
}
