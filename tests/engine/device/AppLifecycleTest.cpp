/*
 * Checks how the engine reacts when the app leaves the screen, comes back or loses its graphics
 * context. Events are pushed into SDL's queue, the runner steps whole frames that read them, and
 * the tests then look at Input, the render system, the log and the settings file. The fixture
 * opens an off-screen window first, and tests are skipped where that fails. An event has no effect
 * here until a frame has been stepped.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/AppLifecycle.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/Storage.h"

using namespace Engine;

namespace {

// An off-screen window, so that SDL's own event queue carries the events a phone sends.
class AppLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp and keeps the test body from running, but TearDown still
        // runs, so it has to cope with storage that was not opened.
        if (!render.Open(WindowOptions())) GTEST_SKIP() << "no OpenGL ES context off-screen";
        render.SetKeepFrames(true);
        // The result is dropped: the call is made for its effect on the world, before the first
        // frame.
        world.GetSystem<AppLifecycle>();
        GameObject::Create("Camera")->AddComponent<Camera>();
    }
    void TearDown() override {
        // Closed before the file is removed. Removing a file that does not exist is no error,
        // which covers the tests that store nothing.
        Storage::Close();
        std::filesystem::remove(store);
    }

    static void Push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        // SDL copies the event into its queue, so a local variable is enough.
        SDL_PushEvent(&event);
    }

    // Declared before render and runner, which are initialised from it; members are built in order
    // of declaration and destroyed in reverse.
    World world{{.surface = SurfaceBackend::Offscreen, .audio = AudioBackend::Silent}};
    RenderSystem& render = world.GetSystem<RenderSystem>();
    HeadlessRunner runner{world, 1.0f / 60.0f};
    // The process id keeps test processes that run side by side off each other's file.
    std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("qm-lifecycle-" + std::to_string(getpid()) + ".db");
};

SDL_Event Sdl(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union whose members all start with the type, so this write leaves the type
    // intact; for app events the field means nothing.
    event.window.event = windowEvent;
    return event;
}

struct Away {
    const char* name;
    // Sent within one frame.
    std::vector<SDL_Event> leave, back;
};

// GoogleTest finds this by its name and argument type; without it a failing case would be printed
// as raw bytes.
void PrintTo(const Away& away, std::ostream* out) {
    *out << away.name;
}

// A phone's app sent to the background and back; a desktop window minimised and restored; a phone that
// says both of its app and of its window.
class AppAwayTest : public AppLifecycleTest, public ::testing::WithParamInterface<Away> {};

TEST_P(AppAwayTest, GoingAwaySavesAndStopsDrawingUntilTheAppIsBack) {
    Storage::Open(store);
    Storage::SetInt("Level", 4);
    LogCapture log;
    // Copies, because the parameter is const and SDL_PushEvent takes a pointer to a non-const
    // event.
    std::vector<SDL_Event> leave = GetParam().leave, back = GetParam().back;
    for (SDL_Event& event : leave) SDL_PushEvent(&event);
    runner.StepFrames(1);
    // WentToBackground holds only for the frame that read the news, while InBackground lasts until
    // the return.
    EXPECT_TRUE(Input::WentToBackground());
    EXPECT_TRUE(Input::InBackground());
    EXPECT_TRUE(render.Suspended());
    EXPECT_TRUE(log.Contains("app: in the background"));
    // Saved by then: another reader of the file sees the value.
    EXPECT_EQ(SettingsStore(store).GetInt("Level", 0), 4);

    runner.StepFrames(2);
    EXPECT_FALSE(Input::WentToBackground());
    EXPECT_TRUE(render.Suspended());

    for (SDL_Event& event : back) SDL_PushEvent(&event);
    runner.StepFrames(1);
    EXPECT_TRUE(Input::CameToForeground());
    EXPECT_FALSE(Input::InBackground());
    EXPECT_FALSE(render.Suspended());
    EXPECT_TRUE(log.Contains("app: in the foreground"));
}

// Of SDL's four app events these are the first on the way out and the last on the way back.
const SDL_Event AppAway = Sdl(SDL_APP_WILLENTERBACKGROUND), AppBack = Sdl(SDL_APP_DIDENTERFOREGROUND);
const SDL_Event Minimised = Sdl(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
const SDL_Event Restored = Sdl(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);

INSTANTIATE_TEST_SUITE_P(Ways, AppAwayTest,
                         ::testing::Values(Away{"PhoneBackground", {AppAway}, {AppBack}},
                                           Away{"WindowMinimised", {Minimised}, {Restored}},
                                           Away{"AppThenWindow", {AppAway, Minimised}, {AppBack, Restored}},
                                           Away{"WindowThenApp", {Minimised, AppAway}, {Restored, AppBack}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window restored from maximised was never away.
TEST_F(AppLifecycleTest, OtherWindowChangesLeaveTheAppWhereItIs) {
    // Each change gets a frame of its own, so a failure can be told by its number. The cast to int
    // in the messages is needed because a Uint8 would print as a character.
    for (const Uint8 change : {SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED,
                               SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SDL_Event event = Sdl(SDL_WINDOWEVENT, change);
        SDL_PushEvent(&event);
        runner.StepFrames(1);
        EXPECT_FALSE(Input::InBackground()) << int(change);
        EXPECT_FALSE(Input::CameToForeground()) << int(change);
        EXPECT_FALSE(render.Suspended()) << int(change);
    }
}

TEST_F(AppLifecycleTest, LostContextIsMadeAgainAndDrawingGoesOn) {
    // A mesh and a material in front of the camera: GPU copies that must be made again.
    GameObject* cube = GameObject::Create("Cube");
    cube->GetTransform().SetPosition(Vector3(0, 0, 4));
    auto* renderer = cube->AddComponent<MeshRenderer>();
    renderer->mesh.shape = "Cube";
    renderer->material = std::make_shared<Material>();
    renderer->material->SetColor("_BaseColor", Color(0.9f, 0.2f, 0.1f));
    runner.StepFrames(2);
    // Reads the picture anew on each call and returns the pixel by value, so results from
    // different frames can be compared.
    auto centre = [&] {
        const Bitmap& frame = render.ReadPixels();
        return frame.Pixel(frame.width / 2, frame.height / 2);
    };
    // Stops the test here if the cube is not drawn, since the colour check after the reset would
    // then prove nothing.
    ASSERT_GT(centre().r, centre().g) << "the cube is not in the frame";
    const uint64_t serial = GraphicsDevice::ContextSerial();

    // Started only now, so the search for errors at the end covers just the loss and the recovery.
    LogCapture log;
    Push(SDL_APP_WILLENTERBACKGROUND);
    runner.StepFrames(1);
    Push(SDL_APP_DIDENTERFOREGROUND);
    Push(SDL_RENDER_DEVICE_RESET);
    // A change after the loss shows only if the new context really draws (a dead one keeps the old
    // picture on the surface).
    renderer->material->SetColor("_BaseColor", Color(0.1f, 0.9f, 0.2f));
    runner.StepFrames(2);
    EXPECT_TRUE(log.Contains("graphics: context restored"));
    // Exactly one new context: a second one would mean that the reset was handled twice.
    EXPECT_EQ(GraphicsDevice::ContextSerial(), serial + 1);
    EXPECT_GT(centre().g, centre().r);
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(AppLifecycleTest, BackKeyReadsAsEscape) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    // The code SDL gives for the back key of an Android phone.
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
    runner.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
