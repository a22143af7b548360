/*
 * Drives a banner ad from load to destruction on simulated frames, and a second banner whose load
 * the settings make fail. The ad network runs inside the test world, so nothing happens until the
 * runner steps frames. What a player would see is read back from the overlay state, where a banner
 * appears only after its load has finished and while it is not hidden.
 */
#include "sdk/adnetwork/BannerView.h"

#include "AdNetworkFixture.h"
#include "engine/core/Screen.h"
#include "sdk/adnetwork/AdNetworkSystem.h"
#include "sdk/adnetwork/AdOverlay.h"

using namespace LocalAds;

namespace {

using BannerViewTest = AdNetworkFixture;

TEST_F(BannerViewTest, LoadedBannerIsAStripAtItsPositionUntilHidden) {
    Engine::Screen::SetSize(540, 960);
    auto view = BannerView::Create("banner", AdSize::Banner(), AdPosition::Bottom);
    int loaded = 0, clicks = 0;
    view->OnBannerAdLoaded.Add([&] { ++loaded; });
    view->OnAdClicked.Add([&] { ++clicks; });
    view->LoadAd({});
    EXPECT_TRUE(AdOverlay::Current().banners.empty());
    // A load takes half a second by default, so 0.52 s is just past it.
    runner.RunSeconds(0.52f);
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(AdOverlay::Current().banners.size(), 1u);
    AdRect strip = AdOverlay::Current().banners[0];
    // The strip is centred, (540 - 320) / 2 = 110, and ends at the bottom edge, 960 - 50 = 910; y
    // counts down from the top.
    EXPECT_EQ(strip.x, 110);
    EXPECT_EQ(strip.y, 910);
    EXPECT_EQ(strip.width, 320);
    EXPECT_EQ(strip.height, 50);

    EXPECT_TRUE(AdOverlay::TapAt(200, 930));
    runner.StepFrames(1);
    EXPECT_EQ(clicks, 1);

    view->SetPosition(AdPosition::TopRight);
    EXPECT_EQ(AdOverlay::Current().banners[0].x, 220);
    EXPECT_EQ(AdOverlay::Current().banners[0].y, 0);
    view->Hide();
    EXPECT_TRUE(AdOverlay::Current().banners.empty());
    // Shown again first, so that the empty list below is the work of Destroy and not of the
    // earlier Hide.
    view->Show();
    view->Destroy();
    EXPECT_TRUE(AdOverlay::Current().banners.empty());
}

TEST_F(BannerViewTest, FailedLoadIsReported) {
    WriteSettings(R"({"failToLoad": true})");
    world.GetSystem<AdNetworkSystem>().ReloadSettings();
    auto view = BannerView::Create("banner", AdSize{300, 250}, 10, 20);
    std::optional<AdError> error;
    view->OnBannerAdLoadFailed.Add([&](const AdError& e) { error = e; });
    view->LoadAd({});
    runner.RunSeconds(0.6f);
    ASSERT_TRUE(error);
    EXPECT_FALSE(view->IsLoaded());
    EXPECT_TRUE(AdOverlay::Current().banners.empty());
}

}  // namespace
