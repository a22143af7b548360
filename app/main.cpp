#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "Autoplay.h"
#include "CommandLine.h"
#include "DesktopKeys.h"
#include "Registration.h"
#include "RunStats.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/DesktopLoop.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StorageSystem.h"
#include "src/game/GameplayController.h"
#include "src/levels/GameScenes.h"

using namespace Engine;

namespace {

std::filesystem::path FindContent(const char* argv0) {
    // Next to the program first (an installed build), then the source tree it was built from.
    std::filesystem::path beside = std::filesystem::absolute(argv0).parent_path() / "content";
    if (std::filesystem::exists(beside / "game")) return beside;
    return QM_CONTENT_DIR;
}

SurfaceMode ChooseSurface(const CommandLine& line) {
    if (line.headless) return SurfaceMode::Null;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string(driver) == "offscreen" ? SurfaceMode::Offscreen : SurfaceMode::Window;
}

// Headless runs step a fixed clock as fast as they can.
void RunHeadless(World& world, const CommandLine& line) {
    HeadlessRunner runner(world, 1.0f / 60.0f);
    const Autoplay* bot = world.FindSystem<Autoplay>();
    for (int frame = 0; !line.frames || frame < *line.frames; ++frame) {
        runner.StepFrames(1);
        if (Application::QuitRequested() || (bot && bot->Finished())) break;
    }
}

// What the flags ask of the saved progress, before the game scene reads it.
void PrepareProgress(const CommandLine& line) {
    if (line.resetProgress) Storage::DeleteAll();
    if (line.level) {
        // As a player who got there: the level's number and its id agree until every level is won.
        GameplayController::SetSelectedLevel(*line.level);
        GameplayController::SetSelectedVisualLevel(*line.level);
    }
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
    // The bot's report owns the terminal unless the log is asked for.
    Log::SetEcho(line->log || (line->headless && !line->autoplay));
    if (!line->dataDir.empty()) DataFolder::Set(line->dataDir);
    if (line->seed) Random::InitState(*line->seed);
    if (line->autoplay) Autoplay::MakeAdsCloseByThemselves();
    ContentFolder::Set(FindContent(argv[0]));
    AudioSystem::SetHeadless(line->headless);
    RegisterAllComponents();

    World world;
    world.GetSystem<StorageSystem>();
    Storage::Open(DataFolder::Path() / "settings.db");
    PrepareProgress(*line);
    RenderSystem& render = world.GetSystem<RenderSystem>();
    WindowOptions window;
    window.mode = ChooseSurface(*line);
    if (!render.Open(window) && window.mode != SurfaceMode::Null) {
        std::fprintf(stderr, "quellmark: no window could be opened; try --headless\n");
        return 1;
    }

    auto scenes = GameScenes("quellmark/scenes.json");
    if (scenes.empty()) {
        std::fprintf(stderr, "quellmark: the game's scene list could not be read from %s\n",
                     ContentFolder::Path().c_str());
        return 1;
    }
    world.SetBuildList(std::move(scenes));
    world.LoadSceneNow(0);

    if (line->stats) world.GetSystem<RunStats>();
    if (line->autoplay) world.GetSystem<Autoplay>().Begin(line->levels, std::cout);
    int status = 0;
    if (line->headless) {
        RunHeadless(world, *line);
    } else {
        world.GetSystem<DesktopKeys>();
        LoopOptions loop;
        loop.frames = line->frames.value_or(0);
        loop.screenshot = line->screenshot;
        status = DesktopLoop::Run(world, loop);
    }
    if (Autoplay* bot = world.FindSystem<Autoplay>()) {
        bot->Stop();
        if (status == 0) status = bot->ExitStatus();
    }
    if (RunStats* stats = world.FindSystem<RunStats>()) stats->Print(std::cout);
    Storage::Close();
    return status;
}
