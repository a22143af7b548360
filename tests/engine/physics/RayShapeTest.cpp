/*
 * Fires rays at spheres, boxes, capsules and a mesh plate and compares the answers with points and
 * normals worked out by hand. Tables of RayCase go through ExpectExact, which shifts a case to the
 * centre of its slot, fires the ray and checks hit or miss, point, normal and distance to 1e-4.
 * The last two tests query directly: one hits two colliders of a single body, the other searches a
 * row of shapes through a filter, where Raycast and Linecast have to agree.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;

namespace {

// Fixture that sets up shapes in numbered slots; slot n is centred at x = 100 n, the same sum
// ExpectExact uses to place its rays.
class RayShapeTest : public PhysicsFixture {
protected:
    // Each shape stands alone, 100 m from the others.
    GameObject* Place(float slot, const Vector3& eulerDegrees = Vector3(0),
                      const Vector3& scale = Vector3(1)) {
        GameObject* o = GameObject::Create("Shape");
        o->GetTransform().SetPosition({slot * 100, 0, 0});
        o->GetTransform().SetEulerAngles(eulerDegrees);
        o->GetTransform().SetLocalScale(scale);
        return o;
    }
    // The height takes in both caps: radius 0.5 and height 3 leave a straight part of 2 m.
    CapsuleCollider* Capsule(GameObject* o, float radius, float height) {
        auto* c = o->AddComponent<CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        return c;
    }
};

// A ray relative to the shape's centre, and the exact entry point and outward normal (none for a miss).
struct RayCase {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    std::optional<Vector3> point;
    Vector3 normal{0};
};

void ExpectExact(float slot, const RayCase& c) {
    const Vector3 center(slot * 100, 0, 0);
    RaycastHit hit;
    const bool found = Physics::Raycast(center + c.origin, c.direction, hit, c.maxDistance);
    // ASSERT ends just this function, so the caller's loop still goes on to its next case. Past
    // it, a hit means that c.point holds a value and may be dereferenced.
    ASSERT_EQ(found, c.point.has_value()) << c.name;
    if (!found) return;
    EXPECT_NEAR(glm::distance(hit.point, center + *c.point), 0, 1e-4f) << c.name;
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-4f) << c.name;
    // Distance is in metres, not in lengths of the direction, which need not be a unit vector: the
    // slanting box ray goes from (-5, 0, 0) to (-1, 0.4, 0), which is 4.02 and not 4.
    EXPECT_NEAR(hit.distance, glm::distance(c.origin, *c.point), 1e-4f) << c.name;
}

}  // namespace

TEST_F(RayShapeTest, RaysMeetASphereExactly) {
    Ball({0, 0, 0}, 1);
    Place(1, {0, 0, 0}, Vector3(2))->AddComponent<SphereCollider>()->SetRadius(0.5f);
    const float graze = 0.999f;
    // The ball has radius 1, so a hit's point and normal are the same vector, as with 0.6 and 0.8
    // off centre. From z = -5 the surface is 4 m away, which 3.99 misses and 4.01 reaches. A start
    // inside the ball counts as a miss.
    const RayCase cases[] = {
        {"head on", {0, 0, -5}, {0, 0, 1}, 100, Vector3(0, 0, -1), {0, 0, -1}},
        {"off centre", {0.6f, 0, -5}, {0, 0, 1}, 100, Vector3(0.6f, 0, -0.8f), {0.6f, 0, -0.8f}},
        {"grazing",
         {graze, 0, -5},
         {0, 0, 1},
         100,
         Vector3(graze, 0, -std::sqrt(1 - graze * graze)),
         {graze, 0, -std::sqrt(1 - graze * graze)}},
        {"just beside", {1.001f, 0, -5}, {0, 0, 1}, 100, std::nullopt},
        {"from inside", {0, 0.5f, 0}, {0, 0, 1}, 100, std::nullopt},
        {"behind the start", {0, 0, 5}, {0, 0, 1}, 100, std::nullopt},
        {"short of it", {0, 0, -5}, {0, 0, 1}, 3.99f, std::nullopt},
        {"just reaching it", {0, 0, -5}, {0, 0, 1}, 4.01f, Vector3(0, 0, -1), {0, 0, -1}},
    };
    for (const RayCase& c : cases) ExpectExact(0, c);
    // Scaled twice over, the half-metre ball is a metre round.
    ExpectExact(1, {"scaled", {0, 5, 0}, {0, -1, 0}, 100, Vector3(0, 1, 0), {0, 1, 0}});
}

TEST_F(RayShapeTest, RaysMeetABoxExactly) {
    Box({0, 0, 0}, {2, 4, 6});
    // Turned 45 degrees about y, a cube's sides are the lines |x + z| = sqrt 2 and |x - z| = sqrt 2.
    Place(1, {0, 45, 0})->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    Place(2, {0, 0, 0}, {2, 1, 1})->AddComponent<BoxCollider>();
    const float diagonal = std::sqrt(2.0f);
    const Vector3 turnedNormal = glm::normalize(Vector3(-1, 0, 1));
    // The ray past an edge reaches x = 1 after a third of its direction, at y = -0.5 + 3 = 2.5,
    // where the box ends at 2. A test of the side's plane alone would report a hit.
    const RayCase cases[] = {
        {"face on", {0.5f, 1, -10}, {0, 0, 1}, 100, Vector3(0.5f, 1, -3), {0, 0, -1}},
        {"slanting", {-5, 0, 0}, {1, 0.1f, 0}, 100, Vector3(-1, 0.4f, 0), {-1, 0, 0}},
        {"skimming a face", {0.9999f, -5, 0}, {0, 1, 0}, 100, Vector3(0.9999f, -2, 0), {0, -1, 0}},
        {"just beside", {1.001f, -5, 0}, {0, 1, 0}, 100, std::nullopt},
        // Through the plane of a side, half a metre above the box.
        {"past an edge", {2, -0.5f, -2}, {-3, 9, 3}, 100, std::nullopt},
        {"from inside", {0, 0, 0}, {0, 1, 0}, 100, std::nullopt},
        {"behind the start", {0, 0, 5}, {0, 0, 1}, 100, std::nullopt},
        {"short of it", {0, 0, -10}, {0, 0, 1}, 6.99f, std::nullopt},
    };
    for (const RayCase& c : cases) ExpectExact(0, c);
    ExpectExact(1,
                {"turned", {-5, 0, 0.2f}, {1, 0, 0}, 100, Vector3(0.2f - diagonal, 0, 0.2f), turnedNormal});
    ExpectExact(2, {"scaled, long side", {-5, 0, 0}, {1, 0, 0}, 100, Vector3(-1, 0, 0), {-1, 0, 0}});
    ExpectExact(2,
                {"scaled, short side", {0.9f, -5, 0}, {0, 1, 0}, 100, Vector3(0.9f, -0.5f, 0), {0, -1, 0}});
}

TEST_F(RayShapeTest, RaysMeetACapsuleExactly) {
    // Upright, its straight part from y -1 to 1 and its caps reaching 1.5.
    Capsule(Place(0), 0.5f, 3);
    // Laid along z by turning it.
    Capsule(Place(1, {90, 0, 0}), 0.5f, 3);
    // Stretched twice along its axis: 2 m long, its straight part from -0.5 to 0.5.
    Capsule(Place(2, {0, 0, 0}, {1, 2, 1}), 0.5f, 1);
    // The caps are half balls of radius 0.5 about y = 1 and y = -1. At x = 0.3 the upper one is
    // 0.4 above its centre, so at 1.4, and the normal is (0.3, 0.4) / 0.5 = (0.6, 0.8).
    const RayCase cases[] = {
        {"side", {-5, 0.5f, 0}, {1, 0, 0}, 100, Vector3(-0.5f, 0.5f, 0), {-1, 0, 0}},
        {"cap from above", {0, 5, 0}, {0, -1, 0}, 100, Vector3(0, 1.5f, 0), {0, 1, 0}},
        {"cap off centre", {0.3f, 5, 0}, {0, -1, 0}, 100, Vector3(0.3f, 1.4f, 0), {0.6f, 0.8f, 0}},
        {"cap from the side", {-5, 1.3f, 0}, {1, 0, 0}, 100, Vector3(-0.4f, 1.3f, 0), {-0.8f, 0.6f, 0}},
        {"grazing the side",
         {-5, 0, 0.499f},
         {1, 0, 0},
         100,
         Vector3(-std::sqrt(0.25f - 0.499f * 0.499f), 0, 0.499f),
         {-std::sqrt(0.25f - 0.499f * 0.499f) / 0.5f, 0, 0.998f}},
        {"just beside", {-5, 0, 0.501f}, {1, 0, 0}, 100, std::nullopt},
        {"from inside a cap", {0, 1.2f, 0}, {0, 1, 0}, 100, std::nullopt},
        {"behind the start", {0, 5, 0}, {0, 1, 0}, 100, std::nullopt},
        {"short of it", {0, -5, 0}, {0, 1, 0}, 3.49f, std::nullopt},
    };
    for (const RayCase& c : cases) ExpectExact(0, c);
    // z = 0.8 is on the straight part once the capsule lies along z; upright it would reach no
    // farther than 0.5, and the ray would miss.
    ExpectExact(1, {"turned, side", {0, 5, 0.8f}, {0, -1, 0}, 100, Vector3(0, 0.5f, 0.8f), {0, 1, 0}});
    ExpectExact(1, {"turned, end on", {0, 0, -5}, {0, 0, 1}, 100, Vector3(0, 0, -1.5f), {0, 0, -1}});
    ExpectExact(2, {"scaled", {0, 5, 0}, {0, -1, 0}, 100, Vector3(0, 1, 0), {0, 1, 0}});
}

TEST_F(RayShapeTest, RaysMeetTheCollidersOfATurnedBodyExactly) {
    // One body of two colliders: a box on the body and a ball on a child 2 m along its x axis, which the
    // turn lays along z.
    GameObject* o = Place(0, {0, 90, 0});
    o->AddComponent<BoxCollider>();
    Rigidbody* body = o->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* arm = GameObject::Create("Arm");
    arm->GetTransform().SetParent(&o->GetTransform(), false);
    arm->GetTransform().SetLocalPosition({2, 0, 0});
    SphereCollider* ball = arm->AddComponent<SphereCollider>();
    ball->SetRadius(0.5f);
    // Read back rather than worked out, so that the test holds whether the turn takes x to +z or
    // to -z.
    const Vector3 at = arm->GetTransform().Position();
    ASSERT_NEAR(std::abs(at.z), 2, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at + Vector3(0.3f, 5, 0), {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_NEAR(glm::distance(hit.point, at + Vector3(0.3f, 0.4f, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.normal, Vector3(0.6f, 0.8f, 0)), 0, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0.2f, 5, 0.1f}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.collider, o->GetComponent<BoxCollider>());
    EXPECT_NEAR(glm::distance(hit.point, Vector3(0.2f, 0.5f, 0.1f)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.normal, Vector3(0, 1, 0)), 0, 1e-4f);
}

TEST_F(RayShapeTest, TheNearestOfARowIsFoundFromEitherEndAndPastTheRefusedOnes) {
    // Boxes, balls and a mesh plate 5 m apart along z, enabled out of order, so that the broadphase
    // offers far ones before near ones.
    std::vector<Collider*> row(12);
    for (int i : {7, 2, 11, 0, 5, 9, 3, 10, 1, 6, 8, 4}) {
        const float z = 5.0f * static_cast<float>(i + 1);
        if (i == 6) {
            auto* plate = GameObject::Create("Plate")->AddComponent<MeshCollider>();
            // The object is not moved; the vertices carry z themselves. The two triangles share
            // the diagonal through x = y = 0, so the ray runs exactly into their common edge.
            plate->SetMesh({{-1, -1, z}, {1, -1, z}, {-1, 1, z}, {1, 1, z}}, {0, 1, 2, 2, 1, 3});
            row[i] = plate;
        } else {
            row[i] = i % 2 ? static_cast<Collider*>(Ball({0, 0, z})) : Box({0, 0, z}, {1, 1, 1});
        }
    }
    for (int refused = 0; refused < 12; ++refused) {
        const ColliderFilter filter{false, [&](const Collider& c) {
                                        // Takes the places from refused to 11 - refused: with 2
                                        // the shapes 2 to 9, from 6 on none. A collider outside
                                        // the row gets 12 from the search and is refused as well.
                                        const auto at = std::find(row.begin(), row.end(), &c) - row.begin();
                                        return at >= refused && at < 12 - refused;
                                    }};
        for (bool forward : {true, false}) {
            const Ray ray(Vector3(0, 0, forward ? 0 : 70), Vector3(0, 0, forward ? 1 : -1));
            RaycastHit hit;
            const bool found =
                Physics::Raycast(ray, hit, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore, filter);
            ASSERT_EQ(found, refused < 6) << refused << (forward ? " forward" : " back");
            EXPECT_EQ(Physics::Linecast(ray.origin, ray.GetPoint(70), Physics::AllLayers,
                                        QueryTriggerInteraction::Ignore, filter),
                      found)
                << refused << (forward ? " forward" : " back");
            if (!found) continue;
            // The nearest shape taken is the first of that range from the ray's side. The plate,
            // number 6, is the expected one just once: going back with five refused, 11 - 5.
            const int expected = forward ? refused : 11 - refused;
            EXPECT_EQ(hit.collider, row[expected]) << refused << (forward ? " forward" : " back");
            // A line that ends just short of the nearest one taken finds nothing; just into it, it does.
            for (float past : {-0.01f, 0.01f}) {
                // With two refused going forward, the nearest is the box at z = 15, met at 14.5: a
                // line to 14.49 passes through shapes 0 and 1, which are refused, and must find
                // nothing.
                const float reach = hit.distance + past;
                EXPECT_EQ(Physics::Linecast(ray.origin, ray.GetPoint(reach), Physics::AllLayers,
                                            QueryTriggerInteraction::Ignore, filter),
                          past > 0)
                    << refused << (forward ? " forward " : " back ") << past;
            }
        }
    }
}
