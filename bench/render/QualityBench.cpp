// One frame of the first level (the Forest, five enemies, the interface) on the off-screen surface
// (Mesa's software renderer here) at 540 x 960, under each quality profile with its camera settings.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StorageSystem.h"
#include "src/Registration.h"
#include "src/device/GraphicalSettings.h"
#include "src/game/GameplayController.h"
#include "src/levels/GameScenes.h"

using namespace Engine;

namespace {

void BM_FirstLevelFrame(benchmark::State& state) {
    RegisterAllComponents();
    ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "qm-bench-quality";
    std::filesystem::remove_all(data);
    DataFolder::Set(data);
    {
        World world({.surface = SurfaceBackend::Offscreen, .audio = AudioBackend::Silent});
        world.GetSystem<StorageSystem>();
        if (!world.GetSystem<RenderSystem>().Open(WindowOptions())) {
            state.SkipWithError("no OpenGL ES context off-screen");
            return;
        }
        world.SetBuildList(GameScenes("quellmark/scenes.json"));
        world.LoadSceneNow(GameplayController::GameSceneIndex);
        auto* settings = GameObject::Create("GraphicalSettings")->AddComponent<GraphicalSettings>();
        HeadlessRunner runner(world, 1.0f / 60);
        // Until the level stands ready behind "tap to start".
        runner.RunUntil([] { return Time::TimeScale() == 0; }, 5);
        switch (static_cast<GraphicalSettings::ProfileType>(state.range(0))) {
            case GraphicalSettings::ProfileType::Low:
                settings->Low();
                break;
            case GraphicalSettings::ProfileType::Medium:
                settings->Medium();
                break;
            case GraphicalSettings::ProfileType::High:
                settings->High();
                break;
        }
        // The cameras take the profile's settings on their next frames.
        runner.StepFrames(3);
        for (auto _ : state) {
            world.Step(1.0f / 60);
            glFinish();
        }
        const FrameStats& stats = world.GetSystem<RenderSystem>().Stats();
        state.counters["drawCalls"] = stats.drawCalls;
        state.counters["renderers"] = stats.renderers;
        state.SetLabel(std::string(GraphicalSettings::ProfileName(GraphicalSettings::CurrentProfile())));
    }
    Storage::Close();
    DataFolder::Reset();
    std::filesystem::remove_all(data);
}

}  // namespace

// Argument: the profile, 0 Low, 1 Medium, 2 High.
BENCHMARK(BM_FirstLevelFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
