/*
 * Runs the app open ad both through a manager built with or without its switch and as a lone unit.
 * Each test writes any settings it needs before the ads are created, steps simulated time, then
 * reads the outcome from the log, the network's request list and the overlay's current state.
 * Request counts show whether a replacement was loaded, and the count of show lines tells whether
 * it was also shown.
 */
#include <chrono>

#include "AdsFixture.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "sdk/adnetwork/MobileAds.h"

using LocalAds::AdFormat;
using LocalAds::AdOverlay;

namespace {

using CvGoogleAppOpenAdTest = AdsFixture;

TEST_F(CvGoogleAppOpenAdTest, WithoutTheSwitchNoAppOpenAdIsEverRequested) {
    MakeManager(false);
    runner->RunSeconds(3);
    EXPECT_EQ(LoadRequests(AdFormat::AppOpen), 0);
    EXPECT_EQ(Lines("Loading the app open ad."), 0);
}

TEST_F(CvGoogleAppOpenAdTest, OneAdIsShownAtStartUpAndItsReplacementNeverIs) {
    WriteSettings(R"({"countdownSeconds": 1, "autoCloseAfterSeconds": 0})");
    MakeManager(true);
    RunUntilLoaded();
    EXPECT_EQ(Lines("Showing app open ad."), 1);
    EXPECT_TRUE(HasLineStartingWith("App open ad loaded with response : "));
    EXPECT_EQ(AdOverlay::Current().kind, AdFormat::AppOpen);
    EXPECT_TRUE(AdOverlay::Current().visible);
    // App-open requests carry no keywords.
    for (const auto& r : world->GetSystem<LocalAds::AdNetworkSystem>().LoadRequests()) {
        if (r.format == AdFormat::AppOpen) {
            EXPECT_TRUE(r.keywords.empty());
        }
    }
    // Five seconds let the one-second countdown run out and the ad close by itself. The close
    // brings the second request, and the show count staying at 1 with the overlay hidden proves
    // that its ad is only kept.
    runner->RunSeconds(5);
    EXPECT_EQ(Lines("App open ad full screen content opened."), 1);
    EXPECT_EQ(Lines("App open ad full screen content closed."), 1);
    EXPECT_EQ(LoadRequests(AdFormat::AppOpen), 2);
    EXPECT_EQ(Lines("Showing app open ad."), 1);
    EXPECT_FALSE(AdOverlay::Current().visible);
}

TEST_F(CvGoogleAppOpenAdTest, FailedFirstLoadIsOneErrorAndNoRetry) {
    WriteSettings(R"({"fillRate": 0})");
    MakeManager(true);
    runner->RunSeconds(3);
    EXPECT_EQ(Lines("app open ad failed to load an ad with error : Code: 3, Message: No fill."), 1);
    // Three seconds have passed with no fill, so a retry would have raised this count above the
    // start-up request.
    EXPECT_EQ(LoadRequests(AdFormat::AppOpen), 1);
    EXPECT_FALSE(AdOverlay::Current().visible);
}

TEST_F(CvGoogleAppOpenAdTest, FailureToOpenIsAnErrorAndLoadsAnUnshownReplacement) {
    WriteSettings(R"({"failToOpen": true})");
    MakeManager(true);
    runner->RunSeconds(3);
    EXPECT_TRUE(HasLineStartingWith("App open ad failed to open full screen content with error : Code: 6"));
    EXPECT_EQ(LoadRequests(AdFormat::AppOpen), 2);
    EXPECT_EQ(Lines("Showing app open ad."), 1);
}

TEST_F(CvGoogleAppOpenAdTest, ShowingWithoutAnAdIsAnError) {
    auto unit = std::make_shared<CvGoogleAppOpenAd>();
    unit->ShowAppOpenAd();
    // Exactly one line means that the refused show logs nothing besides its error.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "App open ad is not ready yet.");
}

TEST_F(CvGoogleAppOpenAdTest, AdExpiresFourHoursAfterItsLoadOnTheLocalClock) {
    auto unit = std::make_shared<CvGoogleAppOpenAd>();
    unit->LoadAd();
    runner->RunSeconds(1);
    EXPECT_TRUE(unit->IsAdAvailable());
    // The five-second margin covers the time that has passed since the load, so the ad's age is
    // still under four hours here.
    CvLocalClock::SetOffset(std::chrono::hours(4) - std::chrono::seconds(5));
    EXPECT_TRUE(unit->IsAdAvailable());
    CvLocalClock::SetOffset(std::chrono::hours(4));
    EXPECT_FALSE(unit->IsAdAvailable());
    // Availability returns with the clock, so expiry is worked out at each call and not
    // remembered. Resetting the offset also keeps it from reaching later tests.
    CvLocalClock::SetOffset({});
    EXPECT_TRUE(unit->IsAdAvailable());
}

}  // namespace
