#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "Autoplay.h"
#include "CommandLine.h"
#include "DesktopKeys.h"
#include "InspectorActions.h"
#include "Registration.h"
#include "RunRecorder.h"
#include "RunReplay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/DesktopLoop.h"
#include "engine/inspector/Inspector.h"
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
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto line = CommandLine::Parse(args, error);
    if (!line) {
        std::fprintf(stderr, "quellmark: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (line->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    std::optional<RunReplay> replay;
    if (!line->replay.empty()) {
        auto file = ReplayFile::Load(line->replay, error);
        if (!file) {
            std::fprintf(stderr, "quellmark: %s\n", error.c_str());
            return 2;
        }
        replay.emplace(std::move(*file));
    }
    // The bot's report owns the terminal unless the log is asked for.
    Log::SetEcho(line->log || (line->headless && !line->autoplay && line->replay.empty()));
    if (!line->dataDir.empty()) DataFolder::Set(line->dataDir);
    const uint32_t seed = replay ? replay->File().seed : line->seed.value_or(Random::DefaultSeed);
    Random::InitState(seed);
    if (replay && !replay->PrepareDataFolder(error)) {
        std::fprintf(stderr, "quellmark: %s\n", error.c_str());
        return 1;
    }
    if (line->autoplay || (replay && replay->RecordedAutoplay())) Autoplay::MakeAdsCloseByThemselves();
    ContentFolder::Set(FindContent(argv[0]));
    AudioSystem::SetHeadless(line->headless);
    RegisterAllComponents();

    World world;
    world.GetSystem<StorageSystem>();
    Storage::Open(DataFolder::Path() / "settings.db");
    if (replay) {
        replay->RestoreSettings();
    } else {
        PrepareProgress(*line);
    }
    RenderSystem& render = world.GetSystem<RenderSystem>();
    WindowOptions window;
    window.mode = ChooseSurface(*line);
    if (replay) {
        // Taps land by pixel: the replay's screen is the recorded one.
        window.width = replay->File().screenWidth;
        window.height = replay->File().screenHeight;
        Screen::SetSize(window.width, window.height);
    }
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
    std::optional<RunRecorder> recorder;
    if (!line->record.empty()) recorder.emplace(world, args, seed);
    if (replay) replay->Begin(world);
    world.LoadSceneNow(0);

    if (line->autoplay) world.GetSystem<Autoplay>().Begin(line->levels, std::cout);
    int status = 0;
    if (line->headless) {
        if (replay) {
            replay->RunHeadless(world);
        } else {
            RunHeadless(world, *line);
        }
    } else {
        world.GetSystem<DesktopKeys>();
        Inspector& inspector = world.GetSystem<Inspector>();
        AddInspectorActions(inspector.Model());
        inspector.SetShown(line->inspector);
        if (recorder || replay) {
            inspector.Model().SetNotice("Changes made here are not recorded: a replay strays from them.");
        }
        LoopOptions loop;
        loop.frames = replay ? replay->FrameCount() : line->frames.value_or(0);
        loop.screenshot = line->screenshot;
        if (replay) loop.frameSeconds = [&replay] { return replay->FrameSeconds(); };
        status = DesktopLoop::Run(world, loop);
    }
    if (Autoplay* bot = world.FindSystem<Autoplay>()) {
        bot->Stop();
        if (status == 0) status = bot->ExitStatus();
    }
    if (recorder && !recorder->Save(line->record, error)) {
        std::fprintf(stderr, "quellmark: %s\n", error.c_str());
        if (status == 0) status = 1;
    }
    if (replay) {
        const int replayed = replay->Finish(std::cout);
        if (status == 0) status = replayed;
    }
    Storage::Close();
    return status;
}
