// The cost of a frame on the off-screen surface (Mesa's software renderer here) at 540 x 960:
// an empty frame (sky and post passes only) against 100 enemies of 15 parts and 300 particles, under
// a sky with clouds and the sun in view, as the game's environments have.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

using namespace Engine;

namespace {

void AddPart(Transform* parent, const char* shape, const Vector3& position, const Vector3& size,
             const std::shared_ptr<Material>& material) {
    auto* part = GameObject::Create(shape);
    part->GetTransform().SetParent(parent, false);
    part->GetTransform().SetLocalPosition(position);
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->mesh = MeshRecipe{shape, size, 0, 0.05f};
    renderer->material = material;
}

// Torso, head, pelvis, and two three-part arms and legs: 15 rigid parts, as the ragdolls have.
void AddEnemy(const Vector3& position, const std::shared_ptr<Material>& material, int index) {
    auto* root = GameObject::Create("Enemy");
    root->GetTransform().SetPosition(position);
    Transform* t = &root->GetTransform();
    AddPart(t, "capsule", Vector3(0, 1.2f, 0), Vector3(0.6f, 0.9f, 0.4f), material);
    AddPart(t, "sphere", Vector3(0, 1.9f, 0), Vector3(0.4f), material);
    AddPart(t, "roundedBox", Vector3(0, 0.8f, 0), Vector3(0.5f, 0.25f, 0.3f), material);
    AddPart(t, "box", Vector3(0, 1.6f, 0.1f), Vector3(0.5f, 0.1f, 0.1f), material);
    AddPart(t, "sphere", Vector3(0, 1.45f, 0.2f), Vector3(0.15f), material);
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < 3; ++k) {
            float y = 1.5f - 0.3f * static_cast<float>(k);
            AddPart(t, "capsule", Vector3(0.4f * side, y, 0), Vector3(0.14f, 0.32f, 0.14f), material);
            AddPart(t, "capsule", Vector3(0.15f * side, 0.6f - 0.3f * static_cast<float>(k), 0),
                    Vector3(0.18f, 0.35f, 0.18f), material);
        }
    }
    // Every enemy shows its power colour through its own property block.
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", index % 2 ? Color(1, 0, 0) : Color(0, 1, 1));
    block.SetColor("_EmissionColor", index % 2 ? Color(0.6f, 0, 0) : Color(0, 0.6f, 0.6f));
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) r->SetPropertyBlock(block);
}

void AddParticles(int count) {
    auto* object = GameObject::Create("Sparks");
    object->GetTransform().SetPosition(Vector3(0, 1.5f, 12));
    auto* p = object->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->rateOverTime = 0;
    p->startLifetime = Vector2(1e6f);
    p->startSpeed = Vector2(0);
    p->startSize = Vector2(0.4f);
    p->radius = 6;
    p->shape = ParticleShape::Sphere;
    p->maxParticles = count;
    p->Emit(count);
}

bool OpenScene(benchmark::State& state, World& world) {
    if (!world.GetSystem<RenderSystem>().Open(WindowOptions())) {
        state.SkipWithError("no OpenGL ES context off-screen");
        return false;
    }
    auto* camera = GameObject::Create("Camera");
    camera->GetTransform().SetPosition(Vector3(0, 2, -4));
    camera->AddComponent<Camera>()->antialiasing = AntialiasingMode::FastApproximateAntialiasing;
    auto* sun = GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles(Vector3(50, -30, 0));
    sun->AddComponent<Light>();
    auto sky = std::make_shared<Material>("Sky");
    sky->SetFloat("_CloudCover", 0.5f);
    sky->SetFloat("_SunAzimuth", 10);
    sky->SetFloat("_SunElevation", 12);
    RenderSettings::SetSkybox(sky);
    return true;
}

// Beside the whole frame, "prepareUs": our own CPU work on the renderers before any GL call (gather,
// cull, sort, batch, pack), apart from the software driver's.
void RunFrames(benchmark::State& state, World& world) {
    RenderSystem& render = world.GetSystem<RenderSystem>();
    // The first frame builds the meshes; the frames measured are the steady ones.
    world.Step(1.0f / 60);
    double prepare = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60);
        prepare += render.Stats().prepareSeconds;
        glFinish();
    }
    state.counters["prepareUs"] =
        prepare / std::max<double>(1, static_cast<double>(state.iterations())) * 1e6;
    const FrameStats& stats = render.Stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["renderers"] = stats.renderers;
    state.counters["particles"] = stats.particles;
    state.counters["triangles"] = stats.triangles;
}

void BM_EmptyFrame(benchmark::State& state) {
    World world({.surface = SurfaceBackend::Offscreen});
    if (!OpenScene(state, world)) return;
    if (state.range(0)) GraphicsSettings::SetRenderPipelineAsset(RenderPipelineAsset::High());
    RunFrames(state, world);
}

void BM_HundredEnemiesAndParticles(benchmark::State& state) {
    World world({.surface = SurfaceBackend::Offscreen});
    if (!OpenScene(state, world)) return;
    if (state.range(0)) GraphicsSettings::SetRenderPipelineAsset(RenderPipelineAsset::High());
    auto material = std::make_shared<Material>();
    for (int i = 0; i < 100; ++i) {
        AddEnemy(Vector3(static_cast<float>(i % 10) * 1.6f - 7.2f, 0, 6 + static_cast<float>(i / 10) * 2.5f),
                 material, i);
    }
    AddParticles(300);
    RunFrames(state, world);
}

}  // namespace

// Argument: 0 the Medium pipeline (installed at start), 1 the High one (shadows, 4x MSAA).
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredEnemiesAndParticles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
