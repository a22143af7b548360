/*
 * Drives the ad overlay as a player would, with pointer events sent to the UiSystem, and compares
 * what happens with the state in AdOverlay::Current(). Show loads an ad, records its clicked and
 * closed events in a shared list and puts it on screen; the tests then tap and read that list. The
 * overlay reports rectangles from the top-left corner while pointers count from the bottom-left,
 * so points taken from it go through ToUi or CentreOf. Frames are stepped after a tap before its
 * effect is checked.
 */
#include "sdk/adnetwork/AdOverlayView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdNetworkFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "sdk/adnetwork/AdNetworkSystem.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "sdk/adnetwork/BannerView.h"
#include "sdk/adnetwork/InterstitialAd.h"
#include "sdk/adnetwork/RewardedAd.h"

using namespace LocalAds;
using Engine::Vector2;

namespace {

class AdOverlayViewTest : public AdNetworkFixture {
protected:
    // ScreenPoints and the banner test rely on this exact size.
    AdOverlayViewTest() { Engine::Screen::SetSize(540, 960); }

    Engine::UiSystem& Ui() { return world.GetSystem<Engine::UiSystem>(); }

    // The overlay's pixels (origin top-left) as the interface's (origin bottom-left).
    static Vector2 ToUi(float x, float y) { return {x, static_cast<float>(Engine::Screen::Height()) - y}; }
    // On the 960 high screen a 30 x 30 rectangle at (500, 10) has its centre at (515, 25), which
    // becomes (515, 935).
    static Vector2 CentreOf(const AdRect& r) { return ToUi(r.x + r.width / 2, r.y + r.height / 2); }

    // Corners, edges and the middle of the screen, in interface pixels.
    static std::vector<Vector2> ScreenPoints() {
        // The last pixel is 539 across and 959 up; 540 or 960 would already lie outside the
        // screen.
        return {{0, 0}, {539, 0}, {0, 959}, {539, 959}, {270, 480}, {10, 500}, {270, 950}, {500, 40}};
    }
    bool PointerOverAt(Vector2 point) {
        // The pointer has to be moved first, as the question below names only the finger and not a
        // point.
        Ui().PointerMove(0, point);
        return Ui().IsPointerOverGameObject(0);
    }
    void Tap(Vector2 point) {
        Ui().PointerDown(0, point);
        Ui().PointerUp(0, point);
    }

    // Loads and shows a full-screen ad, recording its events.
    template <class Ad, class ShowFn>
    std::shared_ptr<Ad> Show(ShowFn show) {
        std::shared_ptr<Ad> loaded;
        Ad::Load("unit", {}, [&](std::shared_ptr<Ad> ad, std::optional<AdError>) { loaded = ad; });
        // Loading finishes in a later frame, so the world is stepped for up to 2 seconds. Without
        // an ad by then the result is null, which the callers' ASSERT_TRUE turns into a failure.
        runner.RunUntil([&] { return loaded != nullptr; }, 2);
        if (!loaded) return nullptr;
        // Listeners go on before the ad is shown, so no event can slip past the list.
        loaded->OnAdClicked.Add([this] { events.push_back("clicked"); });
        loaded->OnAdFullScreenContentClosed.Add([this] { events.push_back("closed"); });
        show(*loaded);
        runner.StepFrames(2);
        return loaded;
    }
    std::shared_ptr<InterstitialAd> ShowInterstitial() {
        return Show<InterstitialAd>([](InterstitialAd& ad) { ad.Show(); });
    }

    // Event names in the order they came. A test that shows more than one ad has to clear the list
    // between them.
    std::vector<std::string> events;
};

TEST_F(AdOverlayViewTest, FullScreenAdTakesThePointerUntilItsCloseButtonIsPressed) {
    ASSERT_TRUE(ShowInterstitial());
    ASSERT_TRUE(AdOverlay::Current().visible);
    for (Vector2 point : ScreenPoints()) {
        EXPECT_TRUE(PointerOverAt(point)) << point.x << ", " << point.y;
    }

    // A press that begins on the close button and ends off it closes nothing.
    const Vector2 close = CentreOf(AdOverlay::Current().closeButton);
    // The release in the middle of the screen must not count as a click on the ad either: the list
    // checked further down holds "closed" and nothing else.
    Ui().PointerDown(0, close);
    Ui().PointerUp(0, {270, 480});
    runner.StepFrames(2);
    EXPECT_TRUE(AdOverlay::Current().visible);

    Tap(close);
    runner.StepFrames(2);
    EXPECT_FALSE(AdOverlay::Current().visible);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    // The same points that were all covered before must now all be free, so no invisible part of
    // the overlay stays behind to catch the pointer.
    for (Vector2 point : ScreenPoints()) {
        EXPECT_FALSE(PointerOverAt(point)) << point.x << ", " << point.y;
    }
}

TEST_F(AdOverlayViewTest, TapsOnTheAdAreClicksThatNeverReachTheGame) {
    // A game canvas with a button over the whole screen, sorted high.
    Engine::GameObject* game = Engine::GameObject::Create("Game");
    // Even an order of 1000 must not lift the game's canvas above the ad.
    game->AddComponent<Engine::Canvas>()->sortingOrder = 1000;
    game->AddComponent<Engine::Image>();
    int gameClicks = 0;
    game->AddComponent<Engine::Button>()->onClick.AddListener([&] { ++gameClicks; });

    ASSERT_TRUE(ShowInterstitial());
    // Three taps on different parts of the ad give three "clicked" events and leave it open.
    for (Vector2 point : {Vector2(270, 480), Vector2(20, 20), Vector2(270, 900)}) Tap(point);
    runner.StepFrames(2);
    EXPECT_EQ(gameClicks, 0);
    EXPECT_EQ(events, std::vector<std::string>(3, "clicked"));
    EXPECT_TRUE(AdOverlay::Current().visible);

    ASSERT_TRUE(AdOverlay::PressClose());
    runner.StepFrames(2);
    // The same spot now reaches the game's button, which shows that the button worked and only the
    // ad had kept the taps from it.
    Tap({270, 480});
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdOverlayViewTest, RewardedAdClosedByItsButtonRewardsOnlyAfterTheCountdown) {
    // Shortens the countdown to 1 second, so closing after 1.2 seconds earns the reward and
    // closing after 0.3 doesn't. The two frames stepped inside Show add 0.04 seconds, too little
    // to change either case.
    WriteSettings(R"({"countdownSeconds": 1})");
    struct Case {
        float secondsBeforeClosing;
        int rewards;
    } cases[] = {{1.2f, 1}, {0.3f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsBeforeClosing);
        // Both rounds write to the same list, and each expects a single "closed".
        events.clear();
        int rewards = 0;
        ASSERT_TRUE(Show<RewardedAd>([&](RewardedAd& ad) { ad.Show([&](Reward) { ++rewards; }); }));
        runner.RunSeconds(c.secondsBeforeClosing);
        ASSERT_TRUE(AdOverlay::Current().visible);
        Tap(CentreOf(AdOverlay::Current().closeButton));
        runner.StepFrames(2);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(events, std::vector<std::string>{"closed"});
        EXPECT_FALSE(AdOverlay::Current().visible);
    }
}

TEST_F(AdOverlayViewTest, BannerStripsFollowTheBannerUnit) {
    auto banner = BannerView::Create("banner", AdSize::Banner(), AdPosition::Top);
    int clicks = 0;
    banner->OnAdClicked.Add([&] { ++clicks; });
    banner->LoadAd({});
    // Just past the default loading delay of 0.5 seconds, as this test writes no settings file.
    runner.RunSeconds(0.6f);
    ASSERT_EQ(AdOverlay::Current().banners.size(), 1u);

    // The strip covers the banner's rectangle at the top of the screen, and only it.
    const AdRect pixels = AdOverlay::Current().banners[0];
    Engine::Graphic* strip = Ui().Raycast(CentreOf(pixels));
    ASSERT_TRUE(strip);
    const Engine::UiRect drawn = strip->GetGameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(drawn.min.x, pixels.x, 0.5f);
    EXPECT_NEAR(drawn.max.x, pixels.x + pixels.width, 0.5f);
    // The strip touches the top edge, so its vertical range is flipped: a height of 50 would span
    // 910 to 960. Half a pixel of tolerance allows for rounding.
    EXPECT_NEAR(drawn.max.y, 960, 0.5f);
    EXPECT_NEAR(drawn.min.y, 960 - pixels.height, 0.5f);
    EXPECT_FALSE(PointerOverAt({270, 480}));

    Tap(CentreOf(pixels));
    runner.StepFrames(1);
    EXPECT_EQ(clicks, 1);

    // The order matters: Show has to bring back what Hide took away, and Destroy comes last
    // because the banner is gone after it.
    struct Step {
        void (BannerView::*change)();
        bool drawn;
    } steps[] = {{&BannerView::Hide, false}, {&BannerView::Show, true}, {&BannerView::Destroy, false}};
    for (const Step& step : steps) {
        ((*banner).*step.change)();
        runner.StepFrames(1);
        EXPECT_EQ(PointerOverAt(CentreOf(pixels)), step.drawn);
    }
}

TEST_F(AdOverlayViewTest, OverlaySurvivesASceneLoad) {
    // The next scene is empty, so whatever covers the pointer after the load must come from the
    // overlay.
    world.SetBuildList({{"Next", {}, "", [](Engine::Scene&) {}}});
    ASSERT_TRUE(ShowInterstitial());
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Next"));
    runner.StepFrames(2);
    ASSERT_TRUE(AdOverlay::Current().visible);
    // The canvas lives in the persistent scene, not in the one being replaced, which is why it
    // outlasts the load.
    EXPECT_EQ(world.FindSystem<AdOverlayView>()->CanvasObject()->GetScene(), &world.PersistentScene());
    EXPECT_TRUE(PointerOverAt({270, 480}));
    // Being visible isn't enough: the close button must still work and the ad's listeners still
    // fire after the load.
    Tap(CentreOf(AdOverlay::Current().closeButton));
    runner.StepFrames(2);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

}  // namespace
