#include <chrono>
#include <cstdio>
#include <thread>

#include "CommandLine.h"
#include "DemoBeacon.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StorageSystem.h"

using namespace Engine;

namespace {

std::filesystem::path FindContent(const char* argv0) {
    // Next to the program first (an installed build), then the source tree it was built from.
    std::filesystem::path beside = std::filesystem::absolute(argv0).parent_path() / "content";
    if (std::filesystem::exists(beside)) return beside;
    return QM_CONTENT_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "quellmark: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (line->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!line->dataDir.empty()) DataFolder::Set(line->dataDir);
    if (line->seed) Random::InitState(*line->seed);
    ContentFolder::Set(FindContent(argv[0]));

    ComponentRegistry::Register<DemoBeacon>("DemoBeacon");
    World world;
    world.GetSystem<StorageSystem>();
    Storage::Open(DataFolder::Path() / "settings.db");
    Storage::SetInt("DemoRuns", Storage::GetInt("DemoRuns") + 1);
    Log::Info("quellmark engine demo, run " + std::to_string(Storage::GetInt("DemoRuns")));

    world.SetBuildList({SceneEntry{"Demo", {}, "demo/demo.json", nullptr}});
    world.LoadSceneNow(0);

    const float frameSeconds = 1.0f / 60.0f;
    int frames = line->frames.value_or(60 * 5);
    HeadlessRunner runner(world, frameSeconds);
    for (int i = 0; i < frames; ++i) {
        runner.StepFrames(1);
        if (!line->headless) std::this_thread::sleep_for(std::chrono::duration<float>(frameSeconds));
    }
    Storage::Close();
    return 0;
}
