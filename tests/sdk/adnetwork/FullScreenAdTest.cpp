/*
 * Exercises interstitial and rewarded ads from initialisation and load to show, reward, close and
 * record, by stepping simulated time. Settings written as JSON choose the outcome, and have to be
 * in the file before the network is initialised or told to reload. Show changes the overlay at
 * once, while the ad's events are delivered in a later frame, so the tests step a frame before
 * they compare events. Time spans are chosen just below and just above each limit.
 */
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "AdNetworkFixture.h"
#include "engine/core/Time.h"
#include "sdk/adnetwork/AdNetworkSystem.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "sdk/adnetwork/AdShowRecords.h"
#include "sdk/adnetwork/InterstitialAd.h"
#include "sdk/adnetwork/MobileAds.h"
#include "sdk/adnetwork/RewardedAd.h"

using namespace LocalAds;

namespace {

class FullScreenAdTest : public AdNetworkFixture {
protected:
    // Loads a rewarded ad and records its events as text.
    std::shared_ptr<RewardedAd> LoadRewarded() {
        // Filled in by the callback while frames run. The wait gives up after 2 simulated seconds.
        std::shared_ptr<RewardedAd> loaded;
        RewardedAd::Load("unit", {},
                         [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) { loaded = ad; });
        runner.RunUntil([&] { return loaded != nullptr; }, 2);
        // On a timeout the caller gets null, which is why each test asserts the result before
        // using it.
        if (!loaded) return nullptr;
        // The handlers are attached between load and Show, so the opening events cannot be missed.
        loaded->OnAdFullScreenContentOpened.Add([this] { events.push_back("opened"); });
        loaded->OnAdImpressionRecorded.Add([this] { events.push_back("impression"); });
        loaded->OnAdPaid.Add(
            [this](const AdValue& v) { events.push_back("paid " + std::to_string(v.Value)); });
        loaded->OnAdClicked.Add([this] { events.push_back("clicked"); });
        loaded->OnAdFullScreenContentClosed.Add([this] { events.push_back("closed"); });
        loaded->OnAdFullScreenContentFailed.Add(
            [this](const AdError& e) { events.push_back("failed " + e.Message); });
        return loaded;
    }
    // Kept in the order of arrival; tests compare the whole list, so an extra or misplaced event
    // fails them too.
    std::vector<std::string> events;
};

TEST_F(FullScreenAdTest, InitialisationReportsEveryAdapterWhileTheGameIsPaused) {
    WriteSettings(R"({"adapters": {"Ready": true, "Sleepy": false}})");
    // With the time scale at 0, the status can arrive only if the network counts unscaled time.
    Engine::Time::SetTimeScale(0);
    std::optional<InitializationStatus> status;
    MobileAds::Initialize([&](InitializationStatus s) { status = s; });
    // The callback must not run inside Initialize itself; it needs frames to pass.
    EXPECT_FALSE(status);
    runner.RunSeconds(0.5f);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->AdapterStatusMap().at("Ready").InitializationState, AdapterState::Ready);
    EXPECT_EQ(status->AdapterStatusMap().at("Sleepy").InitializationState, AdapterState::NotReady);
}

TEST_F(FullScreenAdTest, LoadFillsAfterHalfASecondByDefault) {
    std::shared_ptr<InterstitialAd> loaded;
    InterstitialAd::Load("unit", {},
                         [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) { loaded = ad; });
    // The two waits enclose the half second: 0.46 s is too early, 0.46 + 0.06 = 0.52 s is enough.
    runner.RunSeconds(0.46f);
    EXPECT_FALSE(loaded);
    runner.RunSeconds(0.06f);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->CanShowAd());
    EXPECT_EQ(loaded->GetResponseInfo()->AdUnitId, "unit");
}

TEST_F(FullScreenAdTest, LoadFailsAsTheSettingsSay) {
    struct Case {
        const char* settings;
        int code;
    } cases[] = {{R"({"failToLoad": true})", 2}, {R"({"fillRate": 0})", 3}};
    for (const Case& c : cases) {
        WriteSettings(c.settings);
        // Initialised again after each rewrite, so that the load below runs under this case's
        // settings.
        MobileAds::Initialize(nullptr);
        std::optional<AdError> error;
        // Kept apart from the error, so that a callback that never came is told from one that came
        // without an error.
        bool called = false;
        RewardedAd::Load("unit", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
            called = true;
            error = e;
            EXPECT_EQ(ad, nullptr);
        });
        runner.RunSeconds(1);
        ASSERT_TRUE(called) << c.settings;
        ASSERT_TRUE(error) << c.settings;
        EXPECT_EQ(error->Code, c.code);
    }
}

TEST_F(FullScreenAdTest, RewardedAdGrantsItsRewardWhenTheCountdownEndsAndClosesOnTheButton) {
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->Show([&](Reward) { ++rewards; });
    // Showing uses the ad up at once, before a frame has passed.
    EXPECT_FALSE(ad->CanShowAd());
    AdOverlay overlay = AdOverlay::Current();
    EXPECT_TRUE(overlay.visible);
    EXPECT_EQ(overlay.kind, AdFormat::Rewarded);
    EXPECT_EQ(overlay.title, "Test ad");
    EXPECT_NEAR(overlay.secondsLeft, 5, 0.05);
    // The opening events wait for this frame; right after Show the list is still empty.
    runner.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 1000"}));

    // A tap on the ad itself is a click; the overlay takes every tap while it is up.
    EXPECT_TRUE(AdOverlay::TapAt(10, 500));
    // With the frame stepped above this makes about 4.92 s, still inside the 5 s countdown. The
    // next 0.2 s brings it to about 5.12 s, past the end.
    runner.RunSeconds(4.9f);
    EXPECT_EQ(rewards, 0);
    runner.RunSeconds(0.2f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(AdOverlay::Current().secondsLeft, 0);
    // The end of the countdown grants the reward but leaves the ad up; it takes the tap below to
    // close it.
    EXPECT_TRUE(AdOverlay::Current().visible);

    AdRect close = AdOverlay::Current().closeButton;
    EXPECT_TRUE(AdOverlay::TapAt(close.x + close.width / 2, close.y + close.height / 2));
    EXPECT_FALSE(AdOverlay::Current().visible);
    runner.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 1000", "clicked", "closed"}));
    // The same point was taken by the ad earlier; with the overlay gone, the tap reports that no
    // ad took it.
    EXPECT_FALSE(AdOverlay::TapAt(10, 500));
}

TEST_F(FullScreenAdTest, PlayerClosingEarlyGetsNoReward) {
    WriteSettings(R"({"closeEarlyAfterSeconds": 2})");
    MobileAds::Initialize(nullptr);
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->Show([&](Reward) { ++rewards; });
    // 1.9 s is just before the early close at 2 s, and the further 0.2 s is just after it.
    runner.RunSeconds(1.9f);
    EXPECT_TRUE(AdOverlay::Current().visible);
    runner.RunSeconds(0.2f);
    EXPECT_FALSE(AdOverlay::Current().visible);
    // Runs well past the moment the 5 s countdown would have ended, so a reward that came late
    // would be caught as well.
    runner.RunSeconds(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(FullScreenAdTest, AutoCloseEndsTheAdAfterItsCountdownWithoutATap) {
    WriteSettings(R"({"autoCloseAfterSeconds": 0, "countdownSeconds": 1})");
    MobileAds::Initialize(nullptr);
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->Show([&](Reward) { ++rewards; });
    // A 1 s countdown and no wait after it: by 1.1 s the overlay has closed without a tap.
    runner.RunSeconds(1.1f);
    EXPECT_FALSE(AdOverlay::Current().visible);
    runner.StepFrames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(FullScreenAdTest, ShowFailsWhenTheSettingsSaySoOrTheAdWasShown) {
    WriteSettings(R"({"failToOpen": true})");
    MobileAds::Initialize(nullptr);
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    ad->Show(nullptr);
    runner.StepFrames(1);
    EXPECT_FALSE(AdOverlay::Current().visible);
    // The failure is the only event: an ad that could not open reports neither an opening nor an
    // impression.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("failed ", 0), 0u);
    EXPECT_FALSE(ad->CanShowAd());
    // The failed attempt used the ad up, and showing it again must report a second failure instead
    // of passing silently.
    ad->Show(nullptr);
    runner.StepFrames(1);
    EXPECT_EQ(events.size(), 2u);
}

// What a player was shown can be read from outside the program, one line per showing.
TEST_F(FullScreenAdTest, EveryShowingLeavesOneRecordInTheDataFolder) {
    WriteSettings(R"({"autoCloseAfterSeconds": 0, "countdownSeconds": 1})");
    std::shared_ptr<InterstitialAd> interstitial;
    InterstitialAd::Load(
        "inter", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) { interstitial = ad; });
    ASSERT_TRUE(runner.RunUntil([&] { return interstitial != nullptr; }, 2));
    interstitial->Show();
    // Longer than the 1 s countdown, so this ad has closed before the next one is loaded and
    // shown.
    runner.RunSeconds(1.2f);
    auto watched = LoadRewarded();
    ASSERT_TRUE(watched);
    watched->Show([](Reward) {});
    runner.RunSeconds(1.2f);

    const struct {
        const char* settings;
    } later[] = {{R"({"closeEarlyAfterSeconds": 0.5})"}, {R"({"failToOpen": true})"}};
    for (const auto& c : later) {
        WriteSettings(c.settings);
        // The network is already running with the earlier settings, so it has to be told to read
        // the new file.
        world.GetSystem<AdNetworkSystem>().ReloadSettings();
        auto ad = LoadRewarded();
        ASSERT_TRUE(ad);
        ad->Show([](Reward) {});
        runner.RunSeconds(1);
    }

    std::ifstream in(folder.Path() / AdShowRecords::FileName);
    std::vector<std::string> records;
    for (std::string line; std::getline(in, line);) {
        const auto record = nlohmann::json::parse(line);
        // The time differs from run to run, so only its length is checked.
        EXPECT_EQ(record["time"].get<std::string>().size(), 24u) << line;
        records.push_back(record["format"].get<std::string>() + " " + record["unit"].get<std::string>() +
                          " " + record["outcome"].get<std::string>());
    }
    // One line per showing, oldest first: the failed attempt counts as a showing and leaves a line
    // too.
    EXPECT_EQ(records, (std::vector<std::string>{"Interstitial inter shown", "Rewarded unit reward granted",
                                                 "Rewarded unit closed early", "Rewarded unit failed"}));
}

TEST_F(FullScreenAdTest, DestroyedAdRaisesNothingMore) {
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    ad->Show(nullptr);
    // Comes before any frame has run, while the events of Show are still waiting; destroying the
    // ad has to drop them and take the overlay down.
    ad->Destroy();
    runner.StepFrames(1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(AdOverlay::Current().visible);
}

}  // namespace
