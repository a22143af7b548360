/*
 * Draws the inspector on a real OpenGL ES surface off screen and checks it by reading pixels and
 * by sending SDL events. A system that paints the whole frame red stands under it, so a pixel that
 * is not red shows where the inspector drew. Input is pushed onto SDL's queue and not injected,
 * because the tests are about which events the inspector keeps from the game.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <SDL.h>

#include <tuple>

#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/inspector/Inspector.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"

using namespace Engine;

namespace {

// Paints the whole frame red after the scene, as the interface and ad overlays draw after it.
class RedOverlay final : public System {
public:
    explicit RedOverlay(World&) {}
    // The inspector has to draw after a system of this order, or the red would cover it.
    int Order() const override { return 500; }
    void Draw() override {
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

void PushButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    // Names the window, as a real mouse event does. SDL copies the event into its queue, so the
    // local variable may go out of scope after the push.
    event.button.windowID = SDL_GetWindowID(GraphicsDevice::Window());
    SDL_PushEvent(&event);
}

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

class InspectorDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        render = &world.GetSystem<RenderSystem>();
        // The skip returns from SetUp and the test body is not run, so the inspector pointer,
        // still null here, is not used.
        if (!render->Open(WindowOptions())) GTEST_SKIP() << "no OpenGL ES context on the off-screen surface";
        // The pixels are read after the step is over, so the frame has to be kept until then.
        render->SetKeepFrames(true);
        // Asked for only to bring the overlay into the world; the result is not needed.
        world.GetSystem<RedOverlay>();
        inspector = &world.GetSystem<Inspector>();
    }
    // Near the top-left corner, where the inspector's window opens; rows count from the bottom.
    Color TopLeft() const { return render->ReadPixels().Pixel(60, render->ReadPixels().height - 60); }
    Color Bottom() const { return render->ReadPixels().Pixel(270, 40); }

    World world{{.surface = SurfaceBackend::Offscreen, .audio = AudioBackend::Silent}};
    RenderSystem* render = nullptr;
    Inspector* inspector = nullptr;
};

}  // namespace

TEST_F(InspectorDrawingTest, F2OpensItOverEverythingElseAndClosesIt) {
    const Color red(1, 0, 0, 1);
    // A first frame without the inspector shows that the overlay does reach this corner.
    world.Step(1.0f / 60);
    EXPECT_EQ(TopLeft(), red);
    PushKey(SDL_KEYDOWN, SDLK_F2);
    PushKey(SDL_KEYUP, SDLK_F2);
    world.Step(1.0f / 60);
    ASSERT_TRUE(inspector->IsShown());
    EXPECT_NE(TopLeft(), red) << "the inspector draws after the overlays";
    EXPECT_EQ(Bottom(), red) << "and only where its window is";
    // The key is the inspector's: the game never sees it.
    EXPECT_FALSE(Input::GetKey(KeyCode::F2));
    EXPECT_FALSE(world.LastFrameTimes().empty());

    // The same key closes it again, so each press toggles.
    PushKey(SDL_KEYDOWN, SDLK_F2);
    world.Step(1.0f / 60);
    EXPECT_FALSE(inspector->IsShown());
    EXPECT_EQ(TopLeft(), red);
}

TEST_F(InspectorDrawingTest, TheFrameTimingsNameEverySystem) {
    inspector->SetShown(true);
    world.Step(1.0f / 60);
    std::vector<std::string> names;
    for (const World::FrameTime& time : world.LastFrameTimes()) names.push_back(time.name);
    EXPECT_NE(std::find(names.begin(), names.end(), "Engine::RenderSystem"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Engine::Inspector"), names.end());
    // The step of the components is timed as one entry, after those of the systems.
    EXPECT_EQ(names.back(), "components' frame steps");
}

TEST_F(InspectorDrawingTest, APressOnItsWindowIsItsOwnAndOneBesideItReachesTheGame) {
    inspector->SetShown(true);
    // Window points from the top-left: the inspector's window opens near the top.
    for (const auto& [x, y, reaches] : {std::tuple{100, 100, false}, std::tuple{270, 920, true}}) {
        // Moves the pointer and lets two frames pass, so that the press comes where the pointer
        // already rests.
        SDL_WarpMouseInWindow(GraphicsDevice::Window(), x, y);
        world.Step(1.0f / 60);
        world.Step(1.0f / 60);
        PushButton(SDL_MOUSEBUTTONDOWN, x, y);
        world.Step(1.0f / 60);
        EXPECT_EQ(Input::GetMouseButton(0), reaches) << x << ", " << y;
        // Releases the button and steps on, so the second point starts with it up.
        PushButton(SDL_MOUSEBUTTONUP, x, y);
        world.Step(1.0f / 60);
        world.Step(1.0f / 60);
    }
}
