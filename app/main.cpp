#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

#include "Autoplay.h"
#include "BackgroundPause.h"
#include "ColliderPointer.h"
#include "CommandLine.h"
#include "DesktopKeys.h"
#include "InspectorActions.h"
#include "RunRecorder.h"
#include "RunReplay.h"
#include "RunStats.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/device/AppLifecycle.h"
#include "engine/device/Application.h"
#include "engine/device/DesktopLoop.h"
#include "engine/device/Device.h"
#include "engine/inspector/Inspector.h"
#include "engine/platform/EntryPoint.h"
#include "engine/platform/PlatformFolders.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StorageSystem.h"
#include "src/Registration.h"
#include "src/device/DiagnosticsOverlay.h"
#include "src/device/GraphicalSettings.h"
#include "src/game/GameplayController.h"
#include "src/game/StoredKeys.h"
#include "src/levels/ContentValidator.h"
#include "src/levels/GameScenes.h"
#include "src/levels/LevelManager.h"

using namespace Engine;

namespace {

// Headless runs have no surface and no sound; the rest draw where SDL's video driver says.
WorldConfig ChooseBackends(const CommandLine& line) {
    if (line.headless || line.validate) return WorldConfig::Headless();
    WorldConfig config;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") config.surface = SurfaceBackend::Offscreen;
    if (line.mute) config.audio = AudioBackend::Silent;
    return config;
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
        // With the powers a first play-through has unlocked by then; none is taken away.
        const std::set<Orb::PowersType> powers = ContentValidator::PowersBy(*line.level);
        if (powers.count(Orb::PowersType::Stone)) StoredKeys::StonePower.Set(1);
        if (powers.count(Orb::PowersType::Thunder)) StoredKeys::ThunderPower.Set(1);
    }
}

// Empty when --level names a level of the game scene; otherwise the message for the terminal.
std::string CheckLevel(const World& world, const CommandLine& line) {
    if (!line.level) return {};
    int game = world.FindBuildIndex("Gameplay");
    std::vector<int> ids =
        game < 0 ? std::vector<int>{} : LevelManager::LevelIdsIn(world.BuildList()[game].file);
    if (std::find(ids.begin(), ids.end(), *line.level) != ids.end()) return {};
    std::string known;
    for (int id : ids) known += (known.empty() ? "" : ", ") + std::to_string(id);
    return "--level " + std::to_string(*line.level) + ": there is no such level; the level ids are " +
           (known.empty() ? "unknown (the game scene could not be read)" : known);
}

// What --help says about the quality profile this device gets.
std::string QualityRatingNote() {
    using Settings = GraphicalSettings;
    int ram = Device::SystemMemoryMB();
    int gpu = Device::GraphicsMemoryMB();
    Settings::ProfileType rated =
        Settings::Rate(ram, gpu, Settings::DefaultHighEndDevice(), Settings::DefaultMediocreDevice());
    return "quality: this device rates " + std::string(Settings::ProfileName(rated)) + " (" +
           std::to_string(ram) + " MB memory, " + std::to_string(gpu) +
           " MB graphics memory); --quality overrides it\n";
}

// Every problem on a line of its own, then what was checked; 1 when anything is wrong.
int ValidateContent(World& world) {
    ContentValidator validator(world);
    validator.CheckFilesLoad({"quellmark", "powers", "enemies"});
    validator.CheckLevels();
    for (const std::string& problem : validator.Problems()) std::printf("%s\n", problem.c_str());
    std::printf("%s\n", validator.Summary().c_str());
    return validator.Problems().empty() ? 0 : 1;
}

void StoreQualityChoice(const std::string& quality) {
    if (quality.empty()) return;
    auto profile = GraphicalSettings::ParseProfile(quality);
    GraphicalSettings::SetQualityChoice(profile ? static_cast<int32_t>(*profile) : -1);
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
    // Past a file-size limit a write fails and the store keeps the progress in memory; the signal's default
    // would end the game there and lose it.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto line = CommandLine::Parse(args, error);
    if (!line) {
        std::fprintf(stderr, "quellmark: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (line->help) {
        std::fputs(CommandLine::Usage(), stdout);
        std::fputs(QualityRatingNote().c_str(), stdout);
        return 0;
    }
    if (std::string problem = line->OutputFileProblem(); !problem.empty()) {
        std::fprintf(stderr, "quellmark: %s\n", problem.c_str());
        return 2;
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
    PlatformFolders::Install(argv[0], QM_CONTENT_DIR);
    RegisterAllComponents();

    World world(ChooseBackends(*line));
    world.GetSystem<StorageSystem>();
    StoreQualityChoice(line->quality);
    DiagnosticsOverlay::SetShown(line->diagnostics);
    RenderSystem& render = world.GetSystem<RenderSystem>();
    WindowOptions window;
    if (line->width) {
        window.width = *line->width;
        window.height = *line->height;
        // Headless runs lay the interface out for that screen too.
        Screen::SetSize(window.width, window.height);
    }
    if (replay) {
        // Taps land by pixel: the replay's screen is the recorded one.
        window.width = replay->File().screenWidth;
        window.height = replay->File().screenHeight;
        Screen::SetSize(window.width, window.height);
    }
    if (world.Config().surface != SurfaceBackend::None && !render.Open(window)) {
        std::fprintf(stderr, "quellmark: no window could be opened; try --headless\n");
        return 1;
    }

    auto scenes = GameScenes();
    if (scenes.empty()) {
        std::fprintf(stderr, "quellmark: the game's scene list could not be read from %s\n",
                     ContentFolder::Path().c_str());
        return 1;
    }
    world.SetBuildList(std::move(scenes));
    if (line->validate) {
        const int status = ValidateContent(world);
        Storage::Close();
        return status;
    }
    if (std::string levelError = CheckLevel(world, *line); !levelError.empty()) {
        std::fprintf(stderr, "quellmark: %s\n", levelError.c_str());
        Storage::Close();
        return 2;
    }
    int firstScene = 0;
    if (!line->scene.empty()) {
        firstScene = world.FindBuildIndex(line->scene);
        if (firstScene < 0) {
            std::string names;
            for (const SceneEntry& entry : world.BuildList()) names += " " + entry.name;
            std::fprintf(stderr, "quellmark: no scene '%s' in the build list; there are:%s\n",
                         line->scene.c_str(), names.c_str());
            Storage::Close();
            return 2;
        }
    }
    if (replay) {
        replay->RestoreSettings();
    } else {
        PrepareProgress(*line);
    }
    ConnectPointerToColliders(world);
    std::optional<RunRecorder> recorder;
    if (!line->record.empty()) recorder.emplace(world, args, seed);
    if (replay) replay->Begin(world);
    // A first scene that cannot be read would leave an empty window with nothing to press.
    if (world.LoadSceneNow(firstScene).RootObjects().empty() && !world.BuildList()[firstScene].file.empty()) {
        std::fprintf(stderr, "quellmark: the scene '%s' could not be read\n",
                     world.BuildList()[firstScene].name.c_str());
        Storage::Close();
        return 1;
    }

    // The bot plays levels: a scene that neither starts the game nor holds one would keep it waiting a
    // minute for a level before it gives up.
    if (line->autoplay && firstScene != 0 && !FindObjectOfType<GameplayController>()) {
        std::fprintf(stderr,
                     "quellmark: --autoplay plays the game's levels and the scene '%s' holds none; leave out "
                     "--scene\n",
                     world.BuildList()[firstScene].name.c_str());
        Storage::Close();
        return 2;
    }
    if (line->stats) world.GetSystem<RunStats>();
    if (line->autoplay) {
        Autoplay& bot = world.GetSystem<Autoplay>();
        bot.SetLoseFirstLife(line->loseFirstLife);
        if (!line->botSkill.empty()) bot.SetSkill(*BotSkill::Named(line->botSkill));
        bot.Begin(line->levels, std::cout);
    }
    int status = 0;
    if (world.Config().surface == SurfaceBackend::None) {
        if (replay) {
            replay->RunHeadless(world);
        } else {
            RunHeadless(world, *line);
        }
    } else {
        world.GetSystem<DesktopKeys>();
        world.GetSystem<AppLifecycle>();
        world.GetSystem<BackgroundPause>();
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
        // A picture after a number of frames shows the same moment however busy the machine is.
        if (!replay && !line->screenshot.empty() && line->frames) loop.fixedFrameSeconds = 1.0f / 60;
        status = DesktopLoop::Run(world, loop);
    }
    if (Autoplay* bot = world.FindSystem<Autoplay>()) {
        bot->Stop();
        if (status == 0) status = bot->ExitStatus();
    }
    if (RunStats* stats = world.FindSystem<RunStats>()) stats->Print(std::cout);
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
