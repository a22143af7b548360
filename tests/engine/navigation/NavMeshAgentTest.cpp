/*
 * Builds small scenes of box colliders, bakes a navigation mesh from them and walks agents over
 * it. The fixture's helpers place floors and agents, and the runner steps the world in frames of
 * 0.02 s until an agent arrives or a limit is reached. The tests follow one agent around a wall,
 * through being stopped and disabled, and over a link between platforms. The last two load scenes
 * instead, and check that each gets a mesh that fits its own floor.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;

namespace {

class NavigationTest : public ::testing::Test {
protected:
    NavigationTest() {
        // The world is a member, so it exists before this body runs and registers the component
        // types the helpers add.
        RegisterPhysicsComponents();
        RegisterNavigationComponents();
    }
    // A slab whose top lies at y = 0.
    BoxCollider* Floor(const Vector3& center, const Vector3& size) {
        GameObject* o = GameObject::Create("Floor");
        // The slab is always 1 thick, whatever size.y says. Lowered by half of that, a centre at y
        // = 0 makes it reach from -1 to 0.
        o->GetTransform().SetPosition(center - Vector3(0, 0.5f, 0));
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({size.x, 1, size.z});
        return box;
    }
    NavMeshAgent* Agent(const Vector3& at) {
        GameObject* o = GameObject::Create("Agent");
        o->GetTransform().SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }
    // Distance on the ground only. The mesh's height is approximate, so the tests check y on its
    // own with a wider tolerance.
    float Flat(const Vector3& a, const Vector3& b) {
        return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
    }

    World world;
    HeadlessRunner runner{world, 0.02f};
};

}  // namespace

TEST_F(NavigationTest, AgentWalksAroundAWallAndStopsWithinItsStoppingDistance) {
    Floor({0, 0, 0}, {20, 1, 20});
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform().SetPosition({0, 1, 0});
    // The wall covers z from -6 to 6 on a floor that goes from -10 to 10, which leaves a way round
    // of 4 m at each end.
    wall->AddComponent<BoxCollider>()->SetSize({1, 2, 12});
    // A loose crate is not scenery: the mesh ignores it.
    GameObject* crate = GameObject::Create("Crate");
    crate->GetTransform().SetPosition({5, 0.5f, 0});
    crate->AddComponent<BoxCollider>();
    // The crate stands right on the destination used below, so the agent can only get there if the
    // bake leaves out objects with a Rigidbody.
    crate->AddComponent<Rigidbody>()->SetIsKinematic(true);
    ASSERT_TRUE(world.GetSystem<NavMesh>().Bake());

    NavMeshAgent* agent = Agent({-5, 0, 0});
    agent->SetStoppingDistance(0.5f);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    // A straight path has just its start and end as corners; a third one means it bends around the
    // wall.
    EXPECT_GT(agent->Path().corners.size(), 2u);
    // The straight line is 10 m. Around the wall's end it is at least 7.5 + 1 + 7.5 = 16 m, where
    // 7.5 comes from a triangle with sides 4.5 and 6.
    EXPECT_GT(agent->RemainingDistance(), 12);

    bool arrived =
        runner.RunUntil([&] { return agent->RemainingDistance() <= agent->StoppingDistance(); }, 10);
    ASSERT_TRUE(arrived);
    Vector3 position = agent->GetTransform().Position();
    EXPECT_LE(Flat(position, {5, 0, 0}), 0.5f + 0.01f);
    EXPECT_NEAR(position.y, 0, 0.2f);
    // Arrival must last: after ten more frames the agent stands still where it stopped and has not
    // crept on to the exact point.
    runner.StepFrames(10);
    EXPECT_LE(agent->RemainingDistance(), agent->StoppingDistance());
    EXPECT_EQ(agent->Velocity(), Vector3(0));
    EXPECT_NEAR(glm::distance(agent->GetTransform().Position(), position), 0, 1e-5f);
}

TEST_F(NavigationTest, StoppedAndDisabledAgentsDoNotMoveAndEnablingPlacesOnTheMesh) {
    Floor({0, 0, 0}, {20, 1, 20});
    NavMeshAgent* agent = Agent({-5, 0, 0});
    agent->SetBaseOffset(1);
    // Nothing calls Bake here; one frame is enough to stand the agent on the mesh. The base offset
    // then holds its origin 1 above the surface.
    runner.StepFrames(1);
    EXPECT_NEAR(agent->GetTransform().Position().y, 1, 0.15f);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));

    agent->SetIsStopped(true);
    Vector3 start = agent->GetTransform().Position();
    runner.StepFrames(20);
    EXPECT_EQ(agent->GetTransform().Position(), start);
    EXPECT_EQ(agent->Velocity(), Vector3(0));

    // No new destination is set: stopping keeps the path, and the agent goes on along it. Twenty
    // frames are 0.4 s of walking.
    agent->SetIsStopped(false);
    runner.StepFrames(20);
    Vector3 moved = agent->GetTransform().Position();
    EXPECT_GT(moved.x, start.x + 0.5f);

    agent->SetEnabled(false);
    runner.StepFrames(20);
    EXPECT_EQ(agent->GetTransform().Position(), moved);

    // Put somewhere in the air while disabled: enabling stands it on the mesh below.
    agent->GetTransform().SetPosition({2, 3, 2});
    agent->SetEnabled(true);
    runner.StepFrames(1);
    Vector3 placed = agent->GetTransform().Position();
    EXPECT_NEAR(Flat(placed, {2, 0, 2}), 0, 0.05f);
    // It was put at y = 3 and comes down to the mesh at 0 plus the base offset of 1. The path from
    // before was dropped when it was disabled.
    EXPECT_NEAR(placed.y, 1, 0.15f);
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavigationTest, AgentsCrossOffMeshLinks) {
    // Two platforms with a gap no walk can cross.
    Floor({-6, 0, 0}, {10, 1, 6});
    // The platforms end at x = -1 and x = 1, so the gap is 2 m wide.
    Floor({6, 0, 0}, {10, 1, 6});
    GameObject* linkObject = GameObject::Create("Jump");
    auto* link = linkObject->AddComponent<OffMeshLink>();
    // Both ends lie half a metre inside their platforms, where there is floor to stand on. They
    // are set before the bake, which takes the links in along with the scenery.
    link->startPoint = {-1.5f, 0, 0};
    link->endPoint = {1.5f, 0, 0};
    NavMesh& mesh = world.GetSystem<NavMesh>();
    ASSERT_TRUE(mesh.Bake());

    // The same walk twice: first the agent crosses by itself, then the test has to carry it over.
    for (bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "auto traversal" : "crossed by code");
        NavMeshAgent* agent = Agent({-8, 0, 0});
        agent->SetAutoTraverseOffMeshLink(automatic);
        agent->SetSpeed(2);
        // Gives the agent a frame to be placed on the mesh before it is asked for a path.
        runner.StepFrames(1);
        ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
        EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
        if (!automatic) {
            ASSERT_TRUE(runner.RunUntil([&] { return agent->IsOnOffMeshLink(); }, 10));
            // This is a reference into the agent, so its end position is read below before the
            // crossing is completed.
            const OffMeshLinkData& data = agent->CurrentOffMeshLinkData();
            EXPECT_TRUE(data.valid);
            EXPECT_EQ(data.offMeshLink, link);
            EXPECT_LT(data.startPos.x, -1);
            EXPECT_GT(data.endPos.x, 1);
            EXPECT_NEAR(glm::length(agent->Velocity()), 2, 0.05f);
            // It waits at the link for code to carry it over.
            Vector3 waiting = agent->GetTransform().Position();
            runner.StepFrames(10);
            EXPECT_EQ(agent->GetTransform().Position(), waiting);
            EXPECT_TRUE(agent->IsOnOffMeshLink());
            // Waiting ends only when told. The agent is first moved to the far end and then
            // released, so that it goes on from there.
            agent->GetTransform().SetPosition(data.endPos);
            agent->CompleteOffMeshLink();
            EXPECT_FALSE(agent->IsOnOffMeshLink());
        }
        ASSERT_TRUE(runner.RunUntil([&] { return agent->RemainingDistance() <= 0; }, 20));
        EXPECT_NEAR(Flat(agent->GetTransform().Position(), {8, 0, 0}), 0, 0.05f);
        // Removes the agent at once, so the second round starts without the first one standing at
        // the goal.
        DestroyImmediate(&agent->GetGameObject());
    }

    // Without the link there is no way over.
    link->SetEnabled(false);
    NavMeshPath path;
    // The call still returns true, because it found a path as far as one goes. Only the status
    // says it is partial, and its last corner stays on the near platform.
    ASSERT_TRUE(mesh.CalculatePath({-8, 0, 0}, {8, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 0);
}

TEST_F(NavigationTest, ASceneLoadBakesTheMeshFromItsScenery) {
    world.SetBuildList({{"Level", {}, "", [this](Scene&) { Floor({0, 0, 0}, {10, 1, 10}); }}});
    NavMesh& mesh = world.GetSystem<NavMesh>();
    EXPECT_FALSE(mesh.HasMesh());
    world.LoadSceneNow(0);
    NavMeshHit hit;
    // Looks from 2 m above the floor with a reach of 3, so it finds the surface below. The next
    // query starts 25 m beyond the floor's edge at x = 5 and finds nothing.
    ASSERT_TRUE(mesh.SamplePosition({1, 2, 1}, hit, 3));
    EXPECT_NEAR(hit.position.y, 0, 0.15f);
    EXPECT_FALSE(mesh.SamplePosition({30, 0, 0}, hit, 3));
}

TEST_F(NavigationTest, ABakeOfSceneryBakedBeforeGivesItsMeshAndOtherSceneryItsOwn) {
    // Floors of widths 10, 16, ... 40 m; more of them than the bakes kept, revisited out of order.
    std::vector<SceneEntry> floors;
    for (int i = 0; i < 6; ++i) {
        float width = 10 + 6.0f * static_cast<float>(i);
        // The width is captured by value, since the scene is built later, when this loop's
        // variable is gone.
        floors.push_back({"Floor" + std::to_string(i), {}, "", [this, width](Scene&) {
                              Floor({0, 0, 0}, {width, 1, width});
                          }});
    }
    world.SetBuildList(floors);
    NavMesh& mesh = world.GetSystem<NavMesh>();
    NavMeshHit hit;
    // Starts with a repeat of scene 0, which may be answered from a kept bake, and later returns
    // to scenes after several others have been baked.
    for (int scene : {0, 0, 1, 0, 1, 2, 3, 4, 5, 0, 4, 1, 5}) {
        world.LoadSceneNow(scene);
        // Half the floor's width: scene 2 is 22 m wide, so its edge is at 11. The mesh must be
        // there at 9.5 and not at 12.5. Scene 1's mesh would fail the first check and scene 3's
        // the second, so a mesh from the wrong scene shows.
        float edge = 5 + 3.0f * static_cast<float>(scene);
        EXPECT_TRUE(mesh.SamplePosition({edge - 1.5f, 0, 0}, hit, 0.5f)) << scene;
        EXPECT_FALSE(mesh.SamplePosition({edge + 1.5f, 0, 0}, hit, 0.5f)) << scene;
        NavMeshPath path;
        EXPECT_TRUE(mesh.CalculatePath({-3, 0, -3}, {3, 0, 3}, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    }
}
