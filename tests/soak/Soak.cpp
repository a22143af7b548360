// Random input over the whole game, headless: taps anywhere, on shown buttons and on ad overlays,
// several fingers at once, keys. Checks that time never stays frozen while nothing on screen could
// unfreeze it. `quellmark_soak [--frames N | --seconds S] [--seed N]`; exit status 1 on a freeze.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/ScreenButtons.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StorageSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "src/Registration.h"
#include "src/levels/GameScenes.h"

using namespace Engine;

namespace {

// Frozen time is fine while the player has something to press; this long without, it is a soft-lock.
constexpr int FreezeFrames = 600;

// Zero means not given for both limits. If both are given, the frame count decides and the seconds
// are ignored.
struct Options {
    long frames = 0;
    double seconds = 0;
    unsigned seed = 1;
};

// Reads the arguments as pairs of flag and value. The loop stops short of a flag without a value,
// which the parity test at the end rejects: `--frames 10 --seed` makes argc 4, an even number. At
// least one limit must be above zero, or the run would have no proper end.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        char* end = nullptr;
        if (flag == "--frames") {
            options.frames = std::strtol(argv[i + 1], &end, 10);
        } else if (flag == "--seconds") {
            options.seconds = std::strtod(argv[i + 1], &end);
        } else if (flag == "--seed") {
            options.seed = static_cast<unsigned>(std::strtoul(argv[i + 1], &end, 10));
        } else {
            return false;
        }
        // The whole value has to be a number: for "12x" the conversion stops at the x, which is
        // not the end of the text.
        if (!end || *end) return false;
    }
    return argc % 2 == 1 && (options.frames > 0 || options.seconds > 0);
}

// Takes a point in input coordinates, where y counts up from the bottom, while banner rectangles
// count down from the top. On a screen 960 high, a point at y 30 becomes 930 and lies in a strip
// from 910 to 960.
bool OnABanner(const Vector2& point) {
    const float y = static_cast<float>(Screen::Height()) - point.y;
    for (const LocalAds::AdRect& banner : LocalAds::AdOverlay::Current().banners) {
        if (banner.Contains(point.x, y)) return true;
    }
    return false;
}

// The game's buttons a finger can reach; an ad banner is a button too, but never one that resumes play.
std::vector<Button*> ShownButtons(const World& world) {
    std::vector<Button*> shown;
    world.ForEachObject([&](GameObject& o) {
        auto* button = o.GetComponent<Button>();
        // No tap point means that a finger cannot reach the button now, so it does not count as a
        // way out of a freeze.
        const std::optional<Vector2> point = button ? ScreenButtons::TapPoint(*button) : std::nullopt;
        if (point && !OnABanner(*point)) shown.push_back(button);
        // False keeps the walk going, so every object is visited.
        return false;
    });
    return shown;
}

// Builds the path from the root down, as in "Canvas/Panel/Button", by asking for the parent's path
// first.
std::string PathOf(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent ? PathOf(parent->GetGameObject()) + "/" + object.Name() : object.Name();
}

// A canvas's child is up when it draws or holds something shown (a screen's container with all its
// panels hidden is not).
bool ShowsSomething(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    if (object.GetComponent<Graphic>()) return true;
    const auto& children = object.GetTransform().Children();
    // Looks only one level down and only at whether a child is active, not at whether it draws.
    return std::any_of(children.begin(), children.end(),
                       [](const Transform* child) { return child->GetGameObject().ActiveInHierarchy(); });
}

// For a freeze report: the panels under every canvas (the game's, an ad's) and what a finger in the
// middle of the screen reaches.
std::string ScreenState(const World& world) {
    std::string panels;
    world.ForEachObject([&](GameObject& o) {
        const Transform* parent = o.GetTransform().Parent();
        if (parent && parent->GetGameObject().GetComponent<Canvas>() && ShowsSomething(o))
            panels += (panels.empty() ? "" : ", ") + o.Name();
        return false;
    });
    // The system may be absent; the report then says that the middle reaches nothing.
    const UiSystem* ui = world.FindSystem<UiSystem>();
    const Graphic* top =
        ui ? ui->Raycast({static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2})
           : nullptr;
    return "panels up: " + (panels.empty() ? std::string("none") : panels) +
           "; the middle of the screen reaches " +
           (top ? PathOf(top->GetGameObject()) : std::string("nothing"));
}

// Plays at random, one action per call. All choices come from one seeded generator, so a seed
// repeats its sequence of draws as long as the game offers the same buttons and ads at each step.
class Player {
public:
    explicit Player(unsigned seed) : _random(seed) {}

    void Act(const World& world) {
        // Fingers put down in the previous call are lifted first, at new random points, so a touch
        // lasts one step and usually ends somewhere else.
        for (int64_t finger : _down) Input::InjectTouchUp(finger, RandomPoint());
        _down.clear();
        // Of 100 values, 25 tap anywhere, 30 tap a button, 10 go to an ad, 10 put several fingers
        // down, 10 press a key and 15 release one. With no ad up, the ad's 10 fall through to the
        // several fingers, which then get 20.
        const int choice = Pick(100);
        const LocalAds::AdOverlay ad = LocalAds::AdOverlay::Current();
        if (choice < 25) {
            Input::InjectTap(RandomPoint());
        } else if (choice < 55) {
            std::vector<Button*> buttons = ShownButtons(world);
            if (!buttons.empty()) ScreenButtons::Tap(*buttons[static_cast<size_t>(Pick(buttons.size()))]);
        } else if (choice < 65 && (ad.visible || !ad.banners.empty())) {
            // A full-screen ad goes before the banners, and is tapped on its close button. The
            // reference points into the copy taken above, which outlives it.
            const LocalAds::AdRect& r =
                ad.visible ? ad.closeButton : ad.banners[static_cast<size_t>(Pick(ad.banners.size()))];
            // The middle of the rectangle, turned from counting down from the top to counting up
            // from the bottom, as input expects.
            Input::InjectTap(
                {r.x + r.width / 2, static_cast<float>(Screen::Height()) - (r.y + r.height / 2)});
        } else if (choice < 75) {
            // Gives 2 to 5 fingers. Each takes a number not used before, so no two touches share
            // one.
            const int fingers = 2 + Pick(4);
            for (int f = 0; f < fingers; ++f) {
                _down.push_back(++_nextFinger);
                Input::InjectTouchDown(_nextFinger, RandomPoint());
            }
        } else if (choice < 85) {
            // Pick gives 0 to Count - 2, so the key runs from 1 to Count - 1 and the value 0 is
            // left out.
            const auto key = static_cast<KeyCode>(1 + Pick(static_cast<int>(KeyCode::Count) - 1));
            Input::InjectKeyDown(key);
            // A key can stay down for many frames, until a later call draws a release; the last
            // one pressed goes up first.
            _keys.push_back(key);
        } else if (!_keys.empty()) {
            Input::InjectKeyUp(_keys.back());
            _keys.pop_back();
        }
    }

private:
    // Gives 0 to n - 1. n must be at least 1, since 0 - 1 wraps to the largest size; callers check
    // for empty lists first.
    int Pick(size_t n) { return static_cast<int>(std::uniform_int_distribution<size_t>(0, n - 1)(_random)); }
    Vector2 RandomPoint() {
        return {std::uniform_real_distribution<float>(0, static_cast<float>(Screen::Width()))(_random),
                std::uniform_real_distribution<float>(0, static_cast<float>(Screen::Height()))(_random)};
    }

    std::mt19937 _random;
    std::vector<int64_t> _down;
    std::vector<KeyCode> _keys;
    int64_t _nextFinger = 100;
};

}  // namespace

// Sets up a headless game in a folder of its own, then alternates one player action with one frame
// of 1/60 s until the limit. Returns 0 without a freeze, 1 with any and 2 for bad arguments.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: quellmark_soak (--frames N | --seconds S) [--seed N]\n");
        return 2;
    }
    // The process id keeps runs side by side apart. The folder is emptied first, since an id can
    // come round again and old saves would change the run.
    const auto data = std::filesystem::temp_directory_path() / ("qm-soak-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    DataFolder::Set(data);
    ContentFolder::Set(QM_CONTENT_DIR);
    Log::SetEcho(false);
    RegisterAllComponents();
    int freezes = 0;
    long frame = 0;
    {
        // The inner block ends the world's life before its data folder is deleted.
        World world(WorldConfig::Headless());
        world.GetSystem<StorageSystem>();
        world.GetSystem<RenderSystem>();
        world.SetBuildList(GameScenes("quellmark/scenes.json"));
        world.LoadSceneNow(0);
        HeadlessRunner runner(world, 1.0f / 60.0f);
        Player player(options.seed);
        const auto start = std::chrono::steady_clock::now();
        int frozenWithNothingToPress = 0;
        for (;; ++frame) {
            const double elapsed =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Seconds are real time, so the number of frames then depends on the machine; a frame
            // count gives a run of fixed length.
            if (options.frames ? frame >= options.frames : elapsed >= options.seconds) break;
            player.Act(world);
            runner.StepFrames(1);
            // A full-screen ad counts as a way out, a banner does not. One frame with something to
            // press sets the count back to zero.
            const bool frozen = Time::TimeScale() == 0 && !LocalAds::AdOverlay::Current().visible &&
                                ShownButtons(world).empty();
            frozenWithNothingToPress = frozen ? frozenWithNothingToPress + 1 : 0;
            // Equality, not "at least", so one long freeze is counted and reported once, however
            // long it lasts.
            if (frozenWithNothingToPress == FreezeFrames) {
                ++freezes;
                std::fprintf(stderr, "soak: time frozen with nothing to press since frame %ld; %s\n",
                             frame - FreezeFrames, ScreenState(world).c_str());
            }
        }
        // Storage is closed while the world still exists and before the data folder is removed.
        Storage::Close();
    }
    std::filesystem::remove_all(data);
    std::printf("soak: %ld frames, %d freezes\n", frame, freezes);
    return freezes == 0 ? 0 : 1;
}
