#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

using namespace Engine;

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 1; }
};

class Mover : public Component {
public:
    float speed = 1;
    Ref<GameObject> target;
    static void Describe(FieldBuilder<Mover>& f) {
        f.Field("speed", &Mover::speed).Field("target", &Mover::target);
    }
};

// Engine cost of a frame with N components that take a frame step, reported per component step.
void FrameWithActiveComponents(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("Spinner")->AddComponent<Spinner>();
    world.Step(0.02f);
    for (auto _ : state) world.Step(0.02f);
    // Seconds per component step, printed with an SI prefix (n = nanoseconds).
    state.counters["per_component"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithActiveComponents)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// An animated skeleton's frame: every bone of N chains of 8 turns, then its world pose and scale are
// read as the physics does for the limbs it pushes; reported per bone.
void PoseAnimatedBones(benchmark::State& state) {
    World world;
    constexpr int Depth = 8;
    const int chains = static_cast<int>(state.range(0));
    std::vector<Transform*> bones;
    for (int c = 0; c < chains; ++c) {
        Transform* parent = nullptr;
        for (int d = 0; d < Depth; ++d) {
            Transform& bone = GameObject::Create("Bone")->GetTransform();
            bone.SetParent(parent, false);
            bone.SetLocalPosition({0, 0.3f, 0});
            bones.push_back(parent = &bone);
        }
    }
    float angle = 0;
    Vector3 sum(0);
    for (auto _ : state) {
        angle += 1;
        for (Transform* bone : bones) bone->SetLocalEulerAngles({angle, 0, 0});
        for (Transform* bone : bones) sum += bone->Position() + bone->LossyScale() + bone->Forward();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["per_bone"] =
        benchmark::Counter(static_cast<double>(bones.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(PoseAnimatedBones)->Arg(100)->Unit(benchmark::kMicrosecond);

Routine EveryFrame() {
    for (;;) co_await WaitFrame();
}

// Resuming N routines that each wait a frame.
void FrameWithRoutines(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    Component* owner = GameObject::Create("Owner")->AddComponent<Spinner>();
    for (int i = 0; i < n; ++i) owner->StartRoutine(EveryFrame());
    world.Step(0.02f);
    for (auto _ : state) world.Step(0.02f);
    // Seconds per routine step, printed with an SI prefix (n = nanoseconds).
    state.counters["per_routine"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithRoutines)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Times making a copy of the template; destroying it is left out.
void InstantiateRepeatedly(benchmark::State& state, World& world, GameObject& model) {
    for (auto _ : state) {
        GameObject* copy = world.Instantiate(model);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        world.DestroyImmediate(copy);
        state.ResumeTiming();
    }
}

// Instancing a template of 50 objects (a root with 7 children of 7 grandchildren) with fields
// and references inside it, then destroying the instance.
void InstantiateTemplate(benchmark::State& state) {
    World world;
    GameObject* model = world.CreateTemplate("Squad");
    model->AddComponent<Mover>();
    for (int i = 0; i < 7; ++i) {
        GameObject* child = world.CreateTemplate("Member");
        child->GetTransform().SetParent(&model->GetTransform(), false);
        child->AddComponent<Spinner>();
        child->AddComponent<Mover>()->target = model;
        for (int j = 0; j < 6; ++j) {
            GameObject* grand = world.CreateTemplate("Part");
            grand->GetTransform().SetParent(&child->GetTransform(), false);
            grand->AddComponent<Mover>()->target = child;
        }
    }
    state.counters["objects"] = 1 + 7 * 7;
    InstantiateRepeatedly(state, world, *model);
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// The peer's template shape: a root with 49 children, each showing one mesh renderer.
void InstantiateFlatTemplate(benchmark::State& state) {
    World world;
    GameObject* model = world.CreateTemplate("Scenery");
    for (int i = 0; i < 49; ++i) {
        GameObject* child = world.CreateTemplate("Prop");
        child->GetTransform().SetParent(&model->GetTransform(), false);
        child->GetTransform().SetLocalPosition(Vector3(static_cast<float>(i), 0, 0));
        child->AddComponent<MeshRenderer>()->mesh = MeshRecipe{"box", Vector3(1), 0, 0};
    }
    state.counters["objects"] = 50;
    InstantiateRepeatedly(state, world, *model);
}
BENCHMARK(InstantiateFlatTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
