#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"

using namespace Engine;

namespace {

// A 100 m x 100 m ground with 200 boxes of 1 to 3 m scattered over it, the same each run.
void BuildScenery() {
    RegisterPhysicsComponents();
    RegisterNavigationComponents();
    GameObject* ground = GameObject::Create("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 200; ++i) {
        GameObject* box = GameObject::Create("Obstacle");
        box->GetTransform().SetPosition({next() * 90 - 45, 1, next() * 90 - 45});
        box->GetTransform().SetEulerAngles({0, next() * 90, 0});
        box->AddComponent<BoxCollider>()->SetSize({1 + 2 * next(), 2, 1 + 2 * next()});
    }
}

// A new world each round: a mesh keeps its bakes and would take the same input from them.
void Bake(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        BuildScenery();
        NavMesh& mesh = world->GetSystem<NavMesh>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(mesh.Bake());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Bake)->Unit(benchmark::kMillisecond);

void AgentsWalking(benchmark::State& state) {
    World world;
    BuildScenery();
    NavMesh& mesh = world.GetSystem<NavMesh>();
    mesh.Bake();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = GameObject::Create("Walker");
        o->GetTransform().SetPosition({(i % 10) * 8.0f - 40, 0, (i / 10) * 8.0f - 40});
        agents.push_back(o->AddComponent<NavMeshAgent>());
    }
    world.GetClock().deltaTime = 1.0f / 60;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 120 == 0) {
            // Every two seconds each walker heads for the other end of its own long line.
            state.PauseTiming();
            bool out = (frame / 120) % 2 == 0;
            for (size_t i = 0; i < agents.size(); ++i) {
                Vector3 home((static_cast<float>(i % 10)) * 8 - 40, 0, static_cast<float>(i / 10) * 8 - 40);
                agents[i]->SetDestination(out ? -home : home);
            }
            state.ResumeTiming();
        }
        mesh.AfterUpdate();
    }
    float moving = 0;
    for (NavMeshAgent* agent : agents) moving += glm::length(agent->Velocity()) > 0 ? 1 : 0;
    state.counters["moving"] = moving;
}
// One frame of movement for all 50 agents (paths planned outside the timing).
BENCHMARK(AgentsWalking)->Unit(benchmark::kMicrosecond);

void PlanPaths(benchmark::State& state) {
    World world;
    BuildScenery();
    NavMesh& mesh = world.GetSystem<NavMesh>();
    mesh.Bake();
    int i = 0;
    NavMeshPath path;
    for (auto _ : state) {
        float t = static_cast<float>(i++ % 40);
        benchmark::DoNotOptimize(mesh.CalculatePath({-45 + t, 0, -45}, {45, 0, 45 - t}, path));
    }
}
// What SetDestination costs: one path across the whole scene.
BENCHMARK(PlanPaths)->Unit(benchmark::kMicrosecond);

}  // namespace
