/*
 * Follows the interstitial from its first load through show, close and replacement, along with the
 * ways this can go wrong: no ad ready, a failed load, a failure to open and an early close.
 * Requests enter through the event bus or straight on the unit, and a frame is stepped before the
 * full-screen callbacks are checked. The overlay shows what is on screen, the ducking flag tells
 * whether the music is soft, and the request count tells how many loads each path started. The
 * shown event and the last show time are static, so the tests unsubscribe or compare with an
 * earlier value.
 */
#include "AdsFixture.h"
#include "engine/audio/MusicDucking.h"
#include "engine/core/Time.h"
#include "sdk/adnetwork/AdOverlay.h"

using LocalAds::AdFormat;
using LocalAds::AdOverlay;

namespace {

using CvGoogleInterstitialTest = AdsFixture;

TEST_F(CvGoogleInterstitialTest, LoadedAdIsShownClosedAndReplacedByOneNewLoad) {
    CvGoogleAds* manager = MakeManager();
    RunUntilLoaded();
    EXPECT_EQ(Lines("Loading the interstitial ad."), 1);
    EXPECT_TRUE(HasLineStartingWith("Interstitial ad loaded with response : { ResponseId: "));
    ASSERT_TRUE(manager->IsInterstitialAvailable());
    // Index 1 also pins the order of the manager's loads: the interstitial is its second request.
    const auto& request = world->GetSystem<LocalAds::AdNetworkSystem>().LoadRequests().at(1);
    EXPECT_EQ(request.format, AdFormat::Interstitial);
    EXPECT_EQ(request.adUnitId, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(request.keywords, std::set<std::string>{"quellmark-localads-sample"});

    int shown = 0;
    // The event is static and the handler holds a reference to a local, so it has to be removed
    // before the test returns.
    int subscription = CvGoogleInterstitial::OnAdShown.Add([&] { ++shown; });
    CvGoogleAdsEvent::ShowInterstitialAd();
    // The checks up to the next frame step show what the request does within the call itself: it
    // logs, stamps the time, raises the overlay and uses up the loaded ad.
    EXPECT_EQ(Lines("===> Showing interstitial ad."), 1);
    // The stored time is a float, so the clock's value is narrowed to match before the comparison.
    EXPECT_FLOAT_EQ(CvGoogleAds::LastSuccessfulInterstitialAdTime(), static_cast<float>(Engine::Time::Now()));
    EXPECT_TRUE(AdOverlay::Current().visible);
    EXPECT_FALSE(manager->IsInterstitialAvailable());
    runner->StepFrames(1);
    EXPECT_EQ(Lines("Interstitial ad full screen content opened."), 1);
    EXPECT_EQ(Lines("Interstitial ad recorded an impression."), 1);
    EXPECT_EQ(Lines("Interstitial ad paid 1000 USD."), 1);
    EXPECT_TRUE(Engine::MusicDucking::Active()) << "the music is soft under the advertisement";

    AdOverlay::PressClose();
    runner->StepFrames(1);
    EXPECT_EQ(Lines("Interstitial ad full screen content closed."), 1);
    EXPECT_FALSE(Engine::MusicDucking::Active()) << "and comes back when it closes";
    EXPECT_EQ(shown, 1);
    // One request from start-up and one from the close. The count is checked again once loading
    // has finished, to show that the replacement starts no further load.
    EXPECT_EQ(LoadRequests(AdFormat::Interstitial), 2);
    RunUntilLoaded();
    EXPECT_TRUE(manager->IsInterstitialAvailable());
    EXPECT_EQ(LoadRequests(AdFormat::Interstitial), 2);
    CvGoogleInterstitial::OnAdShown.Remove(subscription);
}

// A request that comes while the ad is up (a test screen's button, a second poster on the bus) must not
// reload the unit: that would take the ad off the screen without its close, and the music would stay soft.
TEST_F(CvGoogleInterstitialTest, RequestWhileTheAdIsUpLeavesItOnScreenUntilItCloses) {
    CvGoogleAds* manager = MakeManager();
    RunUntilLoaded();
    int shown = 0;
    int subscription = CvGoogleInterstitial::OnAdShown.Add([&] { ++shown; });
    CvGoogleAdsEvent::ShowInterstitialAd();
    runner->StepFrames(1);
    // The shown ad is already used up, so the unit has none ready at this point. Treating this
    // like an ordinary request without an ad would start a load, which the request count of 1
    // below rules out.
    CvGoogleAdsEvent::ShowInterstitialAd();
    runner->StepFrames(1);
    EXPECT_TRUE(AdOverlay::Current().visible);
    EXPECT_EQ(Lines("===> Showing interstitial ad."), 1);
    EXPECT_EQ(LoadRequests(AdFormat::Interstitial), 1);

    AdOverlay::PressClose();
    runner->StepFrames(1);
    EXPECT_EQ(Lines("Interstitial ad full screen content closed."), 1);
    EXPECT_FALSE(Engine::MusicDucking::Active());
    EXPECT_EQ(shown, 1);
    // The replacement is loaded only now, after the close, and the ignored request adds none of
    // its own.
    EXPECT_EQ(LoadRequests(AdFormat::Interstitial), 2);
    RunUntilLoaded();
    EXPECT_TRUE(manager->IsInterstitialAvailable());
    CvGoogleInterstitial::OnAdShown.Remove(subscription);
}

TEST_F(CvGoogleInterstitialTest, ShowWithoutALoadedAdStartsALoadAndShowsNothing) {
    auto unit = std::make_shared<CvGoogleInterstitial>();
    // The time is static and may hold a value from an earlier test, so it is compared with itself
    // and not with zero.
    float before = CvGoogleInterstitial::LastSuccessfulAdTime();
    // Moves the clock on, so that a wrongly stamped time would differ from the value saved before.
    runner->StepFrames(3);
    unit->ShowAd();
    EXPECT_EQ(Lines("Loading the interstitial ad."), 1);
    EXPECT_EQ(Lines("===> Showing interstitial ad."), 0);
    EXPECT_FALSE(AdOverlay::Current().visible);
    EXPECT_EQ(CvGoogleInterstitial::LastSuccessfulAdTime(), before);
}

TEST_F(CvGoogleInterstitialTest, FailedLoadIsSilentAndNotRetried) {
    WriteSettings(R"({"failToLoad": true})");
    CvGoogleAds* manager = MakeManager();
    RunUntilLoaded();
    // Drops the lines of the start-up loads, so that the empty log at the end speaks for the three
    // seconds that follow.
    log.Clear();
    runner->RunSeconds(3);
    EXPECT_FALSE(manager->IsInterstitialAvailable());
    EXPECT_EQ(LoadRequests(AdFormat::Interstitial), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CvGoogleInterstitialTest, FailureToOpenLoadsTwiceAndLogsTheErrorOnce) {
    WriteSettings(R"({"failToOpen": true})");
    CvGoogleAds* manager = MakeManager();
    RunUntilLoaded();
    manager->interstitialAd->ShowAd();
    runner->StepFrames(1);
    // One load from start-up and two from the single failure to open, which makes three. The
    // loading lines are counted to the same number below.
    EXPECT_EQ(LoadRequests(AdFormat::Interstitial), 3);
    EXPECT_EQ(
        Lines(
            "Interstitial ad failed to open full screen content with error : Code: 6, Message: The ad could "
            "not present its full-screen content."),
        1);
    EXPECT_EQ(Lines("Loading the interstitial ad."), 3);
    EXPECT_FALSE(Engine::MusicDucking::Active()) << "an ad that never opened leaves the music alone";
    // Both loads complete; the unit keeps the one that came last.
    RunUntilLoaded();
    EXPECT_EQ(Lines("Loading the interstitial ad."), 3);
    EXPECT_TRUE(manager->IsInterstitialAvailable());
}

TEST_F(CvGoogleInterstitialTest, PlayerClosingEarlyStillCountsAsClosed) {
    WriteSettings(R"({"closeEarlyAfterSeconds": 1})");
    CvGoogleAds* manager = MakeManager();
    RunUntilLoaded();
    manager->interstitialAd->ShowAd();
    // Runs just past the one second after which the ad is closed early, so the close and the load
    // it brings have both happened.
    runner->RunSeconds(1.1f);
    EXPECT_FALSE(AdOverlay::Current().visible);
    EXPECT_EQ(Lines("Interstitial ad full screen content closed."), 1);
    EXPECT_EQ(LoadRequests(AdFormat::Interstitial), 2);
}

}  // namespace
