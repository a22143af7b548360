/*
 * Checks the closest-contact routine between a capsule and a box against contacts worked out by
 * hand, then drops a capsule in a running world. A table of poses goes through one helper, which
 * builds the Bullet shapes and compares point, normal and distance. Depths are measured between
 * the capsule's segment and the inner box, less both roundings: 0.25 + 0.04 = 0.29. The drop test
 * covers the whole path from components to a sleeping body.
 */
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <optional>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/internal/CapsuleBoxAlgorithm.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;

namespace {

// A capsule of radius 0.25 and segment length 1 (vertical unless turned), against a box of half extents
// (1, 0.5, 1) at the origin with Bullet's usual 0.04 margin: its inner box is (0.96, 0.46, 0.96).
struct CapsuleBoxCase {
    const char* name;
    btVector3 capsuleAt;
    btQuaternion capsuleTurn;
    std::optional<CapsuleBoxAlgorithm::Contact> expected;
    // These defaults serve the cases that leave the box unturned and unscaled; they must stay last
    // for the shorter initializers to work.
    btTransform boxPose = btTransform::getIdentity();
    btVector3 boxHalf{1, 0.5f, 1};
    btVector3 boxScale{1, 1, 1};
};

const btQuaternion kUpright = btQuaternion::getIdentity();
const btVector3 kUp(0, 1, 0);
constexpr float kRoot2 = 0.70710678f;
constexpr float kRoot3 = 0.57735027f;

void ExpectClosest(const CapsuleBoxCase& c) {
    SCOPED_TRACE(c.name);
    btBoxShape box(c.boxHalf);
    box.setLocalScaling(c.boxScale);
    const btCapsuleShape capsule(0.25f, 1);
    CapsuleBoxAlgorithm::Contact found;
    // The reach of 0.1 lies between the 0.2 gap that must give no contact and the 0.05 gap that
    // must give one.
    const bool any = CapsuleBoxAlgorithm::Closest(capsule, btTransform(c.capsuleTurn, c.capsuleAt), box,
                                                  c.boxPose, 0.1f, found);
    // A failed assertion leaves only this helper, so the remaining cases still run. Past the next
    // line the expected contact is known to hold a value.
    ASSERT_EQ(any, c.expected.has_value());
    if (!any) return;
    EXPECT_NEAR(found.pointOnBox.distance(c.expected->pointOnBox), 0, 1e-4f);
    EXPECT_NEAR(found.normalOnBox.distance(c.expected->normalOnBox), 0, 1e-4f);
    EXPECT_NEAR(found.distance, c.expected->distance, 1e-4f);
}

}  // namespace

TEST(CapsuleBoxContactTest, ContactsMatchTheRoundedShapesBulletSees) {
    const float tilt30 = 0.4330127f;  // half the segment's height at 30 degrees
    // In the corner case the segment's low end is (1.1, 0.6, 1.1), which is 0.14 from the inner
    // corner on each axis. That gives 0.14 * sqrt(3) - 0.29, about -0.048: a shallow overlap along
    // the diagonal.
    const CapsuleBoxCase cases[] = {
        {"apart: 0.2 above the top", {0, 1.45f, 0}, kUpright, std::nullopt},
        {"just touching: 0.05 above", {0, 1.3f, 0}, kUpright, {{kUp, {0, 0.5f, 0}, 0.05f}}},
        {"tilted 30 degrees: the low end only",
         {0, 0.77f + tilt30, 0},
         btQuaternion(btVector3(0, 0, 1), SIMD_PI / 6),
         {{kUp, {0.25f, 0.5f, 0}, 0.02f}}},
        {"over a corner: along its diagonal",
         {1.1f, 1.1f, 1.1f},
         kUpright,
         {{{kRoot3, kRoot3, kRoot3},
           {0.96f + 0.04f * kRoot3, 0.46f + 0.04f * kRoot3, 0.96f + 0.04f * kRoot3},
           0.14f * std::sqrt(3.f) - 0.29f}}},
        {"across an edge: the low end, out along the edge's diagonal",
         {1.1f, 0.6f + 0.5f * std::cos(80 * SIMD_PI / 180), 0},
         btQuaternion(btVector3(1, 0, 0), 80 * SIMD_PI / 180),
         {{{kRoot2, kRoot2, 0},
           {0.96f + 0.04f * kRoot2, 0.46f + 0.04f * kRoot2, -0.5f * std::sin(80 * SIMD_PI / 180)},
           0.14f * std::sqrt(2.f) - 0.29f}}},
        {"deep inside: out through the top, as deep as the low end",
         {0, 0.3f, 0},
         kUpright,
         {{kUp, {0, 0.5f, 0}, -(0.46f + 0.2f + 0.29f)}}},
        {"a turned, stretched box: (1, 0.5, 0.5) stretched to (1, 1, 0.5), lying on its side",
         {0.3f, 1.28f, 0.2f},
         kUpright,
         {{kUp, {0.3f, 0.5f, 0.2f}, 0.03f}},
         btTransform(btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI)),
         {1, 0.5f, 0.5f},
         {1, 2, 1}},
    };
    for (const CapsuleBoxCase& c : cases) ExpectClosest(c);
}

class CapsuleDropTest : public PhysicsFixture {};

TEST_F(CapsuleDropTest, ACapsuleDroppedOnABoxLiesDownFlatAndSleeps) {
    // Dropped tilted, it tips over onto its side and settles there.
    Box({0, -0.5f, 0}, {4, 1, 4});
    GameObject* o = GameObject::Create("Limb");
    o->GetTransform().SetPosition({0, 1, 0});
    o->GetTransform().SetEulerAngles({0, 0, 30});
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.1f);
    capsule->SetHeight(0.6f);
    Rigidbody* body = o->AddComponent<Rigidbody>();
    // At 0.02 s a frame this is 6 s.
    runner.StepFrames(300);
    EXPECT_TRUE(body->IsSleeping());
    // Lying flat puts the capsule's long axis level, and its centre one radius above the box's top
    // at y = 0.
    EXPECT_NEAR(o->GetTransform().Up().y, 0, 0.02f);
    EXPECT_NEAR(o->GetTransform().Position().y, 0.1f, 0.01f);
}
