/*
 * Checks that a rewarded request calls the right callback, once, for each way the ad can end. The
 * parameterised test sends one request over the event bus and counts the callbacks first inside
 * the call and again after the ad has run its course. The remaining tests work on the unit itself,
 * for the order of reward and close, a request with no fail callback, and recovery after a load
 * without fill.
 */
#include "AdsFixture.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "sdk/adnetwork/MobileAds.h"

using LocalAds::AdFormat;

namespace {

// Expected callback counts for one request under the given settings. Both totals can be zero: an
// ad closed before its reward is neither a success nor a fail.
struct RewardCase {
    const char* name;
    const char* settings;
    int successes;
    int fails;
    // Fails reported inside the request call itself (no ad ready).
    int failsAtOnce;
};

class CvGoogleRewardedTest : public AdsFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(CvGoogleRewardedTest, OneRequestReportsItsOutcomeOnce) {
    const RewardCase& c = GetParam();
    WriteSettings(c.settings);
    MakeManager();
    RunUntilLoaded();
    int successes = 0, fails = 0;
    CvGoogleAdsEvent::ShowRewardedAd([&] { ++successes; }, [&] { ++fails; });
    // Read before any frame runs, which separates the two failing cases: without a loaded ad the
    // fail comes inside the call (1), while a failure to open comes later (0 here, 1 in the end).
    EXPECT_EQ(fails, c.failsAtOnce);
    // Longer than every case needs; the rewarded one, for example, ends after about 1 + 0.5
    // seconds.
    runner->RunSeconds(7);
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(fails, c.fails);
    EXPECT_FALSE(LocalAds::AdOverlay::Current().visible);
    // Every outcome leaves a new load behind.
    EXPECT_EQ(LoadRequests(AdFormat::Rewarded), 2);
}

// The name field becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, CvGoogleRewardedTest,
    ::testing::Values(RewardCase{"Rewarded", R"({"countdownSeconds": 1, "autoCloseAfterSeconds": 0.5})", 1, 0,
                                 0},
                      RewardCase{"ClosedEarly", R"({"closeEarlyAfterSeconds": 2})", 0, 0, 0},
                      RewardCase{"FailsToOpen", R"({"failToOpen": true})", 0, 1, 0},
                      RewardCase{"NoAdLoaded", R"({"failToLoad": true})", 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

using CvGoogleRewardedUnitTest = AdsFixture;

TEST_F(CvGoogleRewardedUnitTest, LoadedAdIsLoggedAndAnnouncedAndTheRewardComesBeforeTheClose) {
    WriteSettings(R"({"countdownSeconds": 1})");
    CvGoogleAds* manager = MakeManager();
    int announced = 0;
    int subscription = CvGoogleAds::OnRewardedLoad.Add([&] { ++announced; });
    RunUntilLoaded();
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(HasLineStartingWith("Rewarded ad loaded with response : { ResponseId: "));
    ASSERT_TRUE(manager->IsRewardedAvailable());

    std::vector<std::string> order;
    log.Clear();
    manager->rewardedAd->ShowRewardedAd([&] { order.push_back("reward"); }, nullptr);
    // Past the one-second countdown but before any close, so the reward is seen to come from the
    // countdown. The close afterwards must not add a second one.
    runner->RunSeconds(1.2f);
    EXPECT_EQ(order, std::vector<std::string>{"reward"});
    EXPECT_EQ(Lines("Rewarded ad full screen content opened."), 1);
    EXPECT_EQ(Lines("Rewarded ad recorded an impression."), 1);
    LocalAds::AdOverlay::PressClose();
    runner->StepFrames(1);
    EXPECT_EQ(Lines("Rewarded ad full screen content closed."), 1);
    EXPECT_EQ(order, std::vector<std::string>{"reward"});
    CvGoogleAds::OnRewardedLoad.Remove(subscription);
}

TEST_F(CvGoogleRewardedUnitTest, RequestWithoutAdAndWithoutFailCallbackOnlyStartsALoad) {
    auto unit = std::make_shared<CvGoogleRewarded>();
    int successes = 0;
    unit->ShowRewardedAd([&] { ++successes; }, nullptr);
    EXPECT_EQ(Lines("Loading the rewarded ad."), 1);
    EXPECT_EQ(successes, 0);
    // The missing callback leaves the stored one empty, so there is nothing to call when the
    // request finds no ad.
    EXPECT_FALSE(unit->OnAdFail);
}

TEST_F(CvGoogleRewardedUnitTest, FailedLoadLeavesTheUnitUnshowableUntilALaterLoadSucceeds) {
    WriteSettings(R"({"fillRate": 0})");
    auto unit = std::make_shared<CvGoogleRewarded>();
    LocalAds::MobileAds::Initialize(nullptr);
    unit->LoadRewardedAd();
    runner->RunSeconds(1);
    EXPECT_FALSE(unit->CanShowAd());
    WriteSettings("{}");
    // The service is initialised again after the settings are rewritten, so that the second load
    // runs under the new ones. The same unit is used on purpose, to show that an earlier failure
    // does not block it.
    LocalAds::MobileAds::Initialize(nullptr);
    unit->LoadRewardedAd();
    runner->RunSeconds(1);
    EXPECT_TRUE(unit->CanShowAd());
}

}  // namespace
