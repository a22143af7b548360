/*
 * Checks the banner unit from creating its view to hiding, showing and moving it, first through
 * the manager and its event bus and then on a bare unit. The unit keeps its own position and
 * visibility, which can change before a view exists, and loading creates the view from them. Tests
 * therefore compare the unit's state with the view's, and use the log and request count for what
 * happened on the network side.
 */
#include "AdsFixture.h"
#include "src/tools/events/CvEventManager.h"

using LocalAds::AdFormat;
using LocalAds::AdPosition;

namespace {

using CvGoogleBannerAdTest = AdsFixture;

TEST_F(CvGoogleBannerAdTest, DefaultBannerIsStandardSizeAtTheBottom) {
    CvGoogleAds* manager = MakeManager();
    RunUntilLoaded();
    auto texts = log.Texts();
    auto creating = std::find(texts.begin(), texts.end(), "Creating banner view");
    auto loading = std::find(texts.begin(), texts.end(), "Loading banner ad.");
    // A missing line would leave the iterator at the end, so this is checked before the order is
    // compared.
    ASSERT_NE(creating, texts.end());
    EXPECT_LT(creating, loading);
    EXPECT_TRUE(HasLineStartingWith("Banner view loaded an ad with response : { ResponseId: "));
    EXPECT_EQ(Lines("Banner view recorded an impression."), 1);
    EXPECT_EQ(Lines("Banner view paid 1000 USD."), 1);

    const auto& view = manager->bannerAd->View();
    // The view is dereferenced below, so a missing one has to stop the test here.
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Position(), AdPosition::Bottom);
    EXPECT_EQ(view->Size().Width, 320);
    EXPECT_EQ(view->Size().Height, 50);
    EXPECT_TRUE(view->IsDrawn());
    EXPECT_EQ(manager->bannerAd->Visibility(), CvGoogleBannerAd::VisibilityStatus::Visible);
}

TEST_F(CvGoogleBannerAdTest, CustomSizeAndPositionAreHandedToTheView) {
    CvGoogleBannerAd unit;
    unit.hasCustomSize = true;
    unit.hasCustomPosition = true;
    unit.LoadAd();
    ASSERT_TRUE(unit.View());
    // With a custom position the view has no named position and is placed by X and Y instead; 0
    // and 50 are the unit's own defaults, as the test sets only the two switches.
    EXPECT_FALSE(unit.View()->Position());
    EXPECT_EQ(unit.View()->X(), 0);
    EXPECT_EQ(unit.View()->Y(), 50);
    EXPECT_EQ(unit.View()->Size().Width, 320);
    EXPECT_EQ(unit.View()->Size().Height, 50);

    // Shown again after a hide, the view moves to the standard position.
    unit.Hide();
    EXPECT_TRUE(unit.View()->IsHidden());
    EXPECT_EQ(unit.Visibility(), CvGoogleBannerAd::VisibilityStatus::Hidden);
    unit.UnHide();
    EXPECT_FALSE(unit.View()->IsHidden());
    EXPECT_EQ(unit.View()->Position(), AdPosition::Bottom);
}

TEST_F(CvGoogleBannerAdTest, RequestsBeforeTheViewExistOnlyChangeTheUnit) {
    CvGoogleBannerAd unit;
    unit.Hide();
    unit.ChangeBannerPosition(AdPosition::Top);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(unit.Visibility(), CvGoogleBannerAd::VisibilityStatus::Hidden);
    // Loading takes over the position asked for earlier but sets the visibility back to Visible,
    // so a hide before the first load does not last.
    unit.LoadAd();
    EXPECT_EQ(unit.View()->Position(), AdPosition::Top);
    EXPECT_EQ(unit.Visibility(), CvGoogleBannerAd::VisibilityStatus::Visible);
}

TEST_F(CvGoogleBannerAdTest, BusRequestsHideShowAndMoveTheBanner) {
    CvGoogleAds* manager = MakeManager();
    RunUntilLoaded();
    CvGoogleAdsEvent::ChangeBannerPosition(BannerAdPos::TopRight);
    // The bus takes a BannerAdPos while the view holds an AdPosition. The bare 3 pins the number
    // the conversion must give, and the check by name further down pins its meaning.
    EXPECT_EQ(manager->bannerAd->View()->Position(), static_cast<AdPosition>(3));
    CvGoogleAdsEvent::HideBanner();
    EXPECT_FALSE(manager->bannerAd->View()->IsDrawn());
    CvGoogleAdsEvent::UnHideBanner();
    EXPECT_TRUE(manager->bannerAd->View()->IsDrawn());
    // Showing again keeps the position last asked for and does not fall back to Bottom.
    EXPECT_EQ(manager->bannerAd->View()->Position(), AdPosition::TopRight);
}

TEST_F(CvGoogleBannerAdTest, FailedLoadIsOneErrorLineAndNoSecondLoad) {
    WriteSettings(R"({"failToLoad": true})");
    MakeManager();
    // Three seconds leave room for a retry to show up in the request count.
    runner->RunSeconds(3);
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == Engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Lines("Banner view failed to load an ad with error : Code: 2, Message: Network error."), 1);
    EXPECT_EQ(LoadRequests(AdFormat::Banner), 1);
}

}  // namespace
