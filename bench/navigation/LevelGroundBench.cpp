// Bakes of the shipped levels' ground: each level's environment scene and level template placed as the
// game places them, baked by a navigation mesh of the bench's own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "src/Registration.h"

using namespace Engine;

namespace {

const std::filesystem::path Content = std::filesystem::path(QM_SOURCE_DIR) / "content";
constexpr WorldConfig Quiet{SurfaceBackend::None, AudioBackend::Silent, SettingsBackend::Memory};

// One level's static world: its environment's objects and its own, inactive until it is baked.
struct PlacedLevel {
    std::vector<GameObject*> roots;
    void SetActive(bool active) const {
        for (GameObject* root : roots) root->SetActive(active);
    }
};

// The levels' files, in play order.
std::vector<std::filesystem::path> LevelFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Content / "quellmark/levels"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Places level `number` (from 1) as the level manager does: the environment scene, then the template at
// its own pose. Empty (with the message on the state) when a file cannot be read.
PlacedLevel Place(World& world, int number, benchmark::State& state) {
    PlacedLevel level;
    const std::vector<std::filesystem::path> files = LevelFiles();
    if (number < 1 || number > static_cast<int>(files.size())) {
        state.SkipWithError("no such level");
        return level;
    }
    const std::string environment =
        nlohmann::json::parse(std::ifstream(files[static_cast<size_t>(number - 1)]))["environment"];
    std::vector<GameObject*> templates;
    std::string error = SceneFile::Read(world, "quellmark/scenes/" + environment + ".json", templates);
    GameObject* levelTemplate =
        error.empty() ? world.Templates().Get(
                            "quellmark/templates/levels/Level" + std::to_string(number) + ".json", error)
                      : nullptr;
    if (!levelTemplate) {
        state.SkipWithError(error.c_str());
        return level;
    }
    templates.push_back(levelTemplate);
    for (GameObject* original : templates) {
        const Transform& pose = original->GetTransform();
        level.roots.push_back(Instantiate(original, pose.Position(), pose.Rotation()));
    }
    return level;
}

void SetUpContent() {
    RegisterAllComponents();
    ContentFolder::Set(Content);
}

// Argument: the level. A new mesh each round, without the shipped bakes, so every bake runs Recast.
void BM_BakeLevelGround(benchmark::State& state) {
    SetUpContent();
    World world(Quiet);
    if (Place(world, static_cast<int>(state.range(0)), state).roots.empty()) return;
    for (auto _ : state) {
        NavMesh mesh(world);
        mesh.UseShippedBakes(false);
        benchmark::DoNotOptimize(mesh.Bake());
    }
}
BENCHMARK(BM_BakeLevelGround)->DenseRange(1, 15)->Unit(benchmark::kMillisecond);

// Every level in play order on one mesh, as a run through the game bakes them: levels on ground baked
// before take the kept mesh.
void BM_BakeLevelsInOrder(benchmark::State& state) {
    SetUpContent();
    World world(Quiet);
    std::vector<PlacedLevel> levels;
    for (int number = 1; number <= static_cast<int>(LevelFiles().size()); ++number) {
        levels.push_back(Place(world, number, state));
        if (levels.back().roots.empty()) return;
        levels.back().SetActive(false);
    }
    for (auto _ : state) {
        NavMesh mesh(world);
        mesh.UseShippedBakes(false);
        for (const PlacedLevel& level : levels) {
            state.PauseTiming();
            level.SetActive(true);
            state.ResumeTiming();
            benchmark::DoNotOptimize(mesh.Bake());
            state.PauseTiming();
            level.SetActive(false);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BakeLevelsInOrder)->Unit(benchmark::kMillisecond);

}  // namespace
