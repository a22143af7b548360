// Bakes the navigation mesh of every shipped level as the game bakes it (the game scene loading the level
// from the stored level id, its environment and its scenery placed by the level manager), with the game's
// own code, and writes the bakes where a navigation mesh looks for them:
//   bake_navmeshes CONTENT_FOLDER OUTPUT_FILE
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StorageSystem.h"
#include "src/Registration.h"
#include "src/game/GameplayController.h"
#include "src/levels/GameScenes.h"
#include "src/levels/LevelManager.h"

using namespace Engine;

namespace {

constexpr WorldConfig Quiet{SurfaceBackend::None, AudioBackend::Silent, SettingsBackend::Memory};
// A level's ground is in place within a few frames; a load that takes longer has gone wrong.
constexpr float MaxLoadSeconds = 20;
// Frames stepped once the level stands, in case its start changes the ground and bakes again.
constexpr int SettleFrames = 30;

void Keep(std::vector<NavMeshBake>& bakes, const NavMesh& mesh) {
    const NavMeshBake* bake = mesh.CurrentBake();
    if (!bake) return;
    for (const NavMeshBake& kept : bakes) {
        if (kept.key == bake->key) return;
    }
    bakes.push_back(*bake);
}

bool LevelStands() {
    const GameplayController* controller = GameplayController::Instance();
    const LevelManager* levels = controller ? controller->levelManager.Get() : nullptr;
    const GameObject* level = levels ? levels->LastLoadedLevel() : nullptr;
    return levels && levels->LevelLoaded() && level && level->ActiveInHierarchy();
}

// Loads each level into the game scene as a play of it does and keeps every bake made on the way.
std::string BakeLevels(World& world, std::vector<NavMeshBake>& bakes) {
    const int gameScene = GameplayController::GameSceneIndex;
    if (gameScene >= static_cast<int>(world.BuildList().size())) return "the build list has no game scene";
    const std::vector<int> ids = LevelManager::LevelIdsIn(world.BuildList()[gameScene].file);
    if (ids.empty()) return world.BuildList()[gameScene].file + " has no level table";
    NavMesh& mesh = world.GetSystem<NavMesh>();
    // Every input goes through Recast, so that a change to the bake never keeps an old file's data.
    mesh.UseShippedBakes(false);
    HeadlessRunner runner(world);
    for (int id : ids) {
        // A first play-through shows each level by its id.
        GameplayController::SetSelectedLevel(id);
        GameplayController::SetSelectedVisualLevel(id);
        // Asked for as the game asks, it comes at the end of the frame.
        world.LoadScene(gameScene);
        runner.StepFrames(1);
        Keep(bakes, mesh);
        auto baked = [&] {
            Keep(bakes, mesh);
            return LevelStands();
        };
        if (!runner.RunUntil(baked, MaxLoadSeconds)) return "level " + std::to_string(id) + " did not load";
        for (int frame = 0; frame < SettleFrames; ++frame) {
            runner.StepFrames(1);
            Keep(bakes, mesh);
        }
    }
    return {};
}

// Written beside the file and renamed over it, so that a reader (or a second build) never sees half a file.
std::string Write(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return partial.string() + " cannot be written";
    }
    std::filesystem::rename(partial, file, error);
    return error ? file.string() + " cannot be written: " + error.message() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bake_navmeshes CONTENT_FOLDER OUTPUT_FILE\n");
        return 2;
    }
    Log::SetEcho(false);
    ContentFolder::Set(argv[1]);
    // The game's stand-in services keep records in the data folder: a scratch one, removed afterwards.
    std::error_code error;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path(error) / ("bake_navmeshes-" + std::to_string(::getpid()));
    DataFolder::Set(data);
    RegisterAllComponents();

    std::vector<NavMeshBake> bakes;
    std::string problem;
    {
        World world(Quiet);
        world.GetSystem<StorageSystem>();
        world.SetBuildList(GameScenes());
        problem = BakeLevels(world, bakes);
    }
    Storage::Close();
    std::filesystem::remove_all(data, error);
    if (problem.empty() && bakes.empty()) problem = "no level baked a navigation mesh";
    if (problem.empty()) problem = Write(argv[2], NavMeshBakeFile::Encode(bakes));
    if (!problem.empty()) {
        std::fprintf(stderr, "bake_navmeshes: %s\n", problem.c_str());
        return 1;
    }
    std::printf("bake_navmeshes: %zu bakes of the shipped levels in %s\n", bakes.size(), argv[2]);
    return 0;
}
