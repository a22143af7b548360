// Loading the shipped scenes as a level win does: the game scene in single mode, an environment.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/World.h"
#include "engine/storage/StorageSystem.h"
#include "src/Registration.h"
#include "src/levels/GameScenes.h"

using namespace Engine;

namespace {

constexpr WorldConfig Headless{SurfaceBackend::None, AudioBackend::Silent, SettingsBackend::Memory};

// A headless world over the shipped content; the first load (templates read once a run) is left out.
void LoadRepeatedly(benchmark::State& state, const std::string& scene) {
    RegisterAllComponents();
    ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "qm-bench-scenes";
    std::filesystem::remove_all(data);
    DataFolder::Set(data);
    {
        World world(Headless);
        world.GetSystem<StorageSystem>();
        world.SetBuildList(GameScenes());
        const int index = world.FindBuildIndex(scene);
        if (index < 0) {
            state.SkipWithError("the scene is not in the build list");
            return;
        }
        world.LoadSceneNow(index);
        for (auto _ : state) world.LoadSceneNow(index);
    }
    std::filesystem::remove_all(data);
}

void LoadGameScene(benchmark::State& state) {
    LoadRepeatedly(state, "Gameplay");
}
BENCHMARK(LoadGameScene)->Unit(benchmark::kMillisecond);

void LoadEnvironmentScene(benchmark::State& state) {
    LoadRepeatedly(state, "Forest");
}
BENCHMARK(LoadEnvironmentScene)->Unit(benchmark::kMillisecond);

}  // namespace
