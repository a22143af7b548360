// Loading the shipped scenes as a level win does: the game scene in single mode, an environment.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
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

// A headless world over the shipped content with the game's build list, and a data folder of its own.
struct ContentWorld {
    ContentWorld() {
        RegisterAllComponents();
        ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
        std::filesystem::remove_all(data);
        DataFolder::Set(data);
        world.emplace(Headless);
        world->GetSystem<StorageSystem>();
        world->SetBuildList(GameScenes());
    }
    ~ContentWorld() {
        world.reset();
        std::filesystem::remove_all(data);
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "qm-bench-scenes";
    std::optional<World> world;
};

// Loading again, as every level after the first does: the templates are read by then.
void LoadRepeatedly(benchmark::State& state, const std::string& scene) {
    ContentWorld content;
    World& world = *content.world;
    const int index = world.FindBuildIndex(scene);
    if (index < 0) {
        state.SkipWithError("the scene is not in the build list");
        return;
    }
    world.LoadSceneNow(index);
    for (auto _ : state) world.LoadSceneNow(index);
}

void LoadGameScene(benchmark::State& state) {
    LoadRepeatedly(state, "Gameplay");
}
BENCHMARK(LoadGameScene)->Unit(benchmark::kMillisecond);

void LoadEnvironmentScene(benchmark::State& state) {
    LoadRepeatedly(state, "Forest");
}
BENCHMARK(LoadEnvironmentScene)->Unit(benchmark::kMillisecond);

// The first load of a run, which also reads the templates that the game scene's objects are copies of.
void FirstLoadOfGameScene(benchmark::State& state) {
    for (auto _ : state) {
        ContentWorld content;
        content.world->LoadSceneNow(content.world->FindBuildIndex("Gameplay"));
    }
}
BENCHMARK(FirstLoadOfGameScene)->Unit(benchmark::kMillisecond);

// The same with the first level's template, which is read when the level is first played.
void FirstLoadOfGameSceneAndItsFirstLevel(benchmark::State& state) {
    for (auto _ : state) {
        ContentWorld content;
        content.world->LoadSceneNow(content.world->FindBuildIndex("Gameplay"));
        std::string error;
        if (!content.world->Templates().Get("quellmark/templates/levels/Level1.json", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}
BENCHMARK(FirstLoadOfGameSceneAndItsFirstLevel)->Unit(benchmark::kMillisecond);

}  // namespace
