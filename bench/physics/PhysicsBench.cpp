#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;

namespace {

// 100 enemies of 15 limbs each on a 10 x 10 grid, 3 m apart, standing on a ground slab.
struct Crowd {
    World world;
    std::vector<Ragdoll*> ragdolls;

    Crowd() {
        RegisterPhysicsComponents();
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform().SetPosition({15, -0.5f, 15});
        ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
        for (int i = 0; i < 100; ++i) ragdolls.push_back(Enemy({(i % 10) * 3.0f, 0, (i / 10) * 3.0f}));
        world.GetSystem<PhysicsWorld>().PhysicsStep(0.02f);
    }

    static Ragdoll* Enemy(const Vector3& at) {
        // Joint limits in degrees: twist about the right axis (forward bends are negative for limbs
        // that hang down), swing 1 about the bone, swing 2 to the side.
        struct Limb {
            const char* name;
            int parent;
            Vector3 offset;
            float radius, height;
            float lowTwist, highTwist, swing1, swing2;
        };
        static const Limb limbs[15] = {
            {"Hips", -1, {0, 1, 0}, 0.15f, 0.3f, 0, 0, 0, 0},
            {"Spine", 0, {0, 0.25f, 0}, 0.14f, 0.3f, -20, 30, 20, 20},
            {"Chest", 1, {0, 0.25f, 0}, 0.16f, 0.35f, -15, 25, 15, 15},
            {"Neck", 2, {0, 0.25f, 0}, 0.06f, 0.12f, -30, 30, 30, 20},
            {"Head", 3, {0, 0.15f, 0}, 0.12f, 0.24f, -30, 30, 30, 20},
            {"ArmL", 2, {-0.25f, 0.15f, 0}, 0.06f, 0.3f, -100, 40, 45, 70},
            {"ArmR", 2, {0.25f, 0.15f, 0}, 0.06f, 0.3f, -100, 40, 45, 70},
            {"ForeL", 5, {0, -0.3f, 0}, 0.05f, 0.28f, -140, 0, 30, 5},
            {"ForeR", 6, {0, -0.3f, 0}, 0.05f, 0.28f, -140, 0, 30, 5},
            {"ThighL", 0, {-0.1f, -0.1f, 0}, 0.08f, 0.42f, -100, 30, 30, 40},
            {"ThighR", 0, {0.1f, -0.1f, 0}, 0.08f, 0.42f, -100, 30, 30, 40},
            {"ShinL", 9, {0, -0.42f, 0}, 0.06f, 0.4f, 0, 140, 5, 5},
            {"ShinR", 10, {0, -0.42f, 0}, 0.06f, 0.4f, 0, 140, 5, 5},
            {"FootL", 11, {0, -0.4f, 0.05f}, 0.05f, 0.15f, -30, 30, 10, 10},
            {"FootR", 12, {0, -0.4f, 0.05f}, 0.05f, 0.15f, -30, 30, 10, 10},
        };
        GameObject* root = GameObject::Create("Enemy");
        root->GetTransform().SetPosition(at);
        std::vector<GameObject*> made;
        for (const Limb& l : limbs) {
            GameObject* o = GameObject::Create(l.name);
            o->GetTransform().SetParent(
                l.parent < 0 ? &root->GetTransform() : &made[l.parent]->GetTransform(), false);
            o->GetTransform().SetLocalPosition(l.offset);
            auto* capsule = o->AddComponent<CapsuleCollider>();
            capsule->SetRadius(l.radius);
            capsule->SetHeight(l.height);
            o->AddComponent<Rigidbody>();
            if (l.parent >= 0) {
                auto* joint = o->AddComponent<CharacterJoint>();
                joint->connectedBody = made[l.parent]->GetComponent<Rigidbody>();
                joint->lowTwistLimit = l.lowTwist;
                joint->highTwistLimit = l.highTwist;
                joint->swing1Limit = l.swing1;
                joint->swing2Limit = l.swing2;
            }
            made.push_back(o);
        }
        return root->AddComponent<Ragdoll>();
    }
};

void SphereCast(benchmark::State& state) {
    Crowd crowd;
    float reach = static_cast<float>(state.range(0));
    int i = 0;
    int hits = 0;
    for (auto _ : state) {
        // Along the rows and across them, at chest height.
        float lane = static_cast<float>(i % 10) * 3;
        bool across = (i++ / 10) % 2 == 1;
        Vector3 origin = across ? Vector3(-2, 1.5f, lane) : Vector3(lane + 0.1f, 1.5f, -2);
        RaycastHit hit;
        hits += Physics::SphereCast(origin, 0.25f, across ? Vector3(1, 0, 0) : Vector3(0, 0, 1), hit, reach);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
// An orb's step (0.4 m) mostly misses; a 40 m sweep crosses a row.
BENCHMARK(SphereCast)->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);

void OverlapSphere(benchmark::State& state) {
    Crowd crowd;
    int i = 0;
    size_t found = 0;
    for (auto _ : state) {
        Vector3 center((i % 10) * 3.0f, 1, ((i / 10) % 10) * 3.0f);
        ++i;
        found += Physics::OverlapSphere(center, static_cast<float>(state.range(0))).size();
    }
    state.counters["colliders"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
// A detection radius of 8 reaches many enemies; a barrel's 2 a couple.
BENCHMARK(OverlapSphere)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

// A player in the middle of the crowd, on a layer of its own.
constexpr int PlayerLayer = 9;
void AddPlayer() {
    GameObject* player = GameObject::Create("Player");
    player->SetLayer(PlayerLayer);
    player->GetTransform().SetPosition({13.5f, 1, 13.5f});
    player->AddComponent<CapsuleCollider>();
}

// An enemy's look for the player: a sphere through the player's layer alone, amid the limbs.
size_t SearchForPlayer(const Vector3& center, float radius) {
    return Physics::OverlapSphere(center, radius, LayerMask::Of({PlayerLayer}),
                                  QueryTriggerInteraction::Collide)
        .size();
}

void SearchForThePlayer(benchmark::State& state) {
    Crowd crowd;
    AddPlayer();
    int i = 0;
    size_t found = 0;
    for (auto _ : state) {
        Vector3 center((i % 10) * 3.0f, 1, ((i / 10) % 10) * 3.0f);
        ++i;
        found += SearchForPlayer(center, static_cast<float>(state.range(0)));
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(SearchForThePlayer)->Arg(8)->Unit(benchmark::kMicrosecond);

void SearchesAfterMoves(benchmark::State& state) {
    // A fixed step of the game: the standing enemies have turned, and each looks for the player before
    // the step. No moved limb is on the player's layer: the searches leave them all for the step.
    Crowd crowd;
    AddPlayer();
    int frame = 0;
    size_t found = 0;
    for (auto _ : state) {
        const float turn = static_cast<float>(frame++ % 10);
        for (Ragdoll* r : crowd.ragdolls) r->GetTransform().SetEulerAngles({0, turn, 0});
        for (Ragdoll* r : crowd.ragdolls) found += SearchForPlayer(r->GetTransform().Position(), 8);
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations() * 100);
}
BENCHMARK(SearchesAfterMoves)->Unit(benchmark::kMicrosecond);

// The peer's query world: N kinematic capsules (r 0.12, height 0.54) standing 1 m apart on a square
// grid, no ground; its queries are a sphere of r 0.3 swept 2 m and an overlap of r 0.3.
struct CapsuleField {
    World world;
    int side;

    explicit CapsuleField(int count) : side(static_cast<int>(std::ceil(std::sqrt(count)))) {
        RegisterPhysicsComponents();
        for (int i = 0; i < count; ++i) {
            GameObject* o = GameObject::Create("Capsule");
            o->GetTransform().SetPosition({static_cast<float>(i % side), 0, static_cast<float>(i / side)});
            auto* capsule = o->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.12f);
            capsule->SetHeight(0.54f);
            o->AddComponent<Rigidbody>()->SetIsKinematic(true);
        }
        // Two seconds of play: Bullet's broadphase settles its trees over its first steps.
        for (int step = 0; step < 100; ++step) world.GetSystem<PhysicsWorld>().PhysicsStep(0.02f);
    }

    // Query points walk the field: on a capsule, or clear of all between four of them.
    Vector3 Point(int i, bool between) const {
        int cells = (side - 1) * (side - 1);
        int cell = static_cast<int>(static_cast<int64_t>(i % cells) * 7919 % cells);
        float offset = between ? 0.5f : 0;
        return {static_cast<float>(cell % (side - 1)) + offset, 0,
                static_cast<float>(cell / (side - 1)) + offset};
    }
};

void CapsuleFieldSphereCast(benchmark::State& state) {
    CapsuleField field(static_cast<int>(state.range(0)));
    int i = 0;
    int hits = 0;
    for (auto _ : state) {
        // Every sweep starts clear; half run along a lane and miss, half meet a capsule diagonally.
        Vector3 direction = i % 2 ? Vector3(1, 0, 0) : glm::normalize(Vector3(1, 0, 1));
        RaycastHit hit;
        hits += Physics::SphereCast(field.Point(i++, true), 0.3f, direction, hit, 2);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(CapsuleFieldSphereCast)->Arg(375)->Arg(1500)->Arg(6000)->Unit(benchmark::kMicrosecond);

void CapsuleFieldOverlap(benchmark::State& state) {
    CapsuleField field(static_cast<int>(state.range(0)));
    int i = 0;
    size_t found = 0;
    for (auto _ : state) {
        found += Physics::OverlapSphere(field.Point(i, i % 2 == 0), 0.3f).size();
        ++i;
    }
    state.counters["colliders"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(CapsuleFieldOverlap)->Arg(375)->Arg(1500)->Arg(6000)->Unit(benchmark::kMicrosecond);

void StepLimpRagdolls(benchmark::State& state) {
    Crowd crowd;
    PhysicsWorld& physics = crowd.world.GetSystem<PhysicsWorld>();
    int steps = 0;
    for (auto _ : state) {
        if (steps++ % 100 == 0) {
            state.PauseTiming();
            for (Ragdoll* r : crowd.ragdolls) {
                r->Connect();
                r->ResetLimbs();
                physics.PhysicsStep(0.02f);
                r->Disconnect();
                r->RootRigidbody()->AddForce({0, 3, -2}, ForceMode::VelocityChange);
            }
            state.ResumeTiming();
        }
        physics.PhysicsStep(0.02f);
    }
}
// Each run: the first 100 steps (2 s) after all 100 enemies are knocked down.
BENCHMARK(StepLimpRagdolls)->Unit(benchmark::kMillisecond);

void StepStandingRagdolls(benchmark::State& state) {
    // All 100 enemies standing still, limbs kinematic: what a step costs for bodies nothing moves.
    Crowd crowd;
    PhysicsWorld& physics = crowd.world.GetSystem<PhysicsWorld>();
    for (int step = 0; step < 50; ++step) physics.PhysicsStep(0.02f);
    for (auto _ : state) physics.PhysicsStep(0.02f);
}
BENCHMARK(StepStandingRagdolls)->Unit(benchmark::kMicrosecond);

void StepTurningRagdolls(benchmark::State& state) {
    // All 100 enemies standing and turning a little each step, as an idle animation moves their limbs:
    // every kinematic limb's pose goes into Bullet, its bounds are refitted and its motion kept.
    Crowd crowd;
    PhysicsWorld& physics = crowd.world.GetSystem<PhysicsWorld>();
    int step = 0;
    for (auto _ : state) {
        const float turn = 3.0f * std::sin(static_cast<float>(step++) * 0.2f);
        for (Ragdoll* r : crowd.ragdolls) r->GetTransform().SetEulerAngles({0, turn, 0});
        physics.PhysicsStep(0.02f);
    }
}
BENCHMARK(StepTurningRagdolls)->Unit(benchmark::kMicrosecond);

void RaysAfterMoves(benchmark::State& state) {
    // A bot's frame: the standing enemies turn a little, then it asks some rays through the default
    // layers whether scenery hides them; the first ray of the frame brings the moved limbs up to date.
    Crowd crowd;
    const int rays = static_cast<int>(state.range(0));
    int frame = 0;
    int hits = 0;
    for (auto _ : state) {
        const float turn = static_cast<float>(frame++ % 10);
        for (Ragdoll* r : crowd.ragdolls) r->GetTransform().SetEulerAngles({0, turn, 0});
        for (int i = 0; i < rays; ++i) {
            RaycastHit hit;
            const float lane = static_cast<float>(i % 10) * 3;
            hits += Physics::Raycast({-2, 1.5f, lane}, {1, 0, 0}, hit, 40, Physics::DefaultRaycastLayers);
        }
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * rays);
}
BENCHMARK(RaysAfterMoves)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// A level's scenery: a 12 x 12 grid of static boxes (walls, crates and turned blocks) 4 m apart, with a
// pillar capsule in every other gap, on a ground slab.
struct Scenery {
    World world;

    Scenery() {
        RegisterPhysicsComponents();
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform().SetPosition({22, -0.5f, 22});
        ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
        for (int i = 0; i < 144; ++i) {
            const float x = static_cast<float>(i % 12) * 4;
            const float z = static_cast<float>(i / 12) * 4;
            GameObject* block = GameObject::Create("Block");
            block->GetTransform().SetPosition({x, 1, z});
            block->GetTransform().SetEulerAngles({0, static_cast<float>(i * 37 % 90), 0});
            block->AddComponent<BoxCollider>()->SetSize({1.5f + static_cast<float>(i % 3), 2, 0.4f});
            if (i % 2 == 0) {
                GameObject* pillar = GameObject::Create("Pillar");
                pillar->GetTransform().SetPosition({x + 2, 1.5f, z + 2});
                auto* capsule = pillar->AddComponent<CapsuleCollider>();
                capsule->SetRadius(0.3f);
                capsule->SetHeight(3);
            }
        }
        world.GetSystem<PhysicsWorld>().PhysicsStep(0.02f);
    }
};

void RaysThroughScenery(benchmark::State& state) {
    // A bot's looks from eye height at points across the level, some near, some the width of it away:
    // many rays pass by blocks and pillars before one stops them.
    Scenery scenery;
    const bool sceneryOnly = state.range(0) == 1;
    const ColliderFilter filter{true, {}};
    int i = 0;
    int hits = 0;
    for (auto _ : state) {
        const int a = i * 7919 % 144;
        const int b = (i * 104729 + 31) % 144;
        ++i;
        const Vector3 from(static_cast<float>(a % 12) * 4 + 2, 1.6f, static_cast<float>(a / 12) * 4 + 1);
        const Vector3 to(static_cast<float>(b % 12) * 4 + 1, 0.8f, static_cast<float>(b / 12) * 4 + 2);
        RaycastHit hit;
        const Ray ray(from, to - from);
        const float distance = glm::length(to - from);
        hits += sceneryOnly ? Physics::Raycast(ray, hit, distance, Physics::DefaultRaycastLayers,
                                               QueryTriggerInteraction::Ignore, filter)
                            : Physics::Raycast(ray, hit, distance);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
// 0: a plain ray; 1: one that sees only colliders on no body, as the bot's line of sight does.
BENCHMARK(RaysThroughScenery)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
