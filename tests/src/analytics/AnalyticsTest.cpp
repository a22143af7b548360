/*
 * Plays the game's level start, complete and fail moments and checks what the two analytics
 * services write to their record files. The fixture points the data folder and the settings store
 * at a temporary folder, so that each test starts with level 12 and no records. The mobile
 * reporter creates itself on first use, whereas the manager exists only where a test adds it, and
 * that decides whether a start is also reported to the product service. Other tests cover the
 * delayed initialisation, a failed dependency check and the log switch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "sdk/analytics/ProductAnalytics.h"
#include "src/ads/CvGoogleAds.h"
#include "src/ads/RegisterAdsComponents.h"
#include "src/analytics/AnalyticsManager.h"
#include "src/analytics/CvFirebaseAnalytics.h"
#include "src/analytics/RegisterAnalyticsComponents.h"
#include "tests/support/TempFolder.h"

using namespace Engine;

namespace {

// Level 12 in the stored settings, the records in a folder of their own.
class AnalyticsTest : public ::testing::Test {
protected:
    // The folder has to be set before anything is stored or reported, since the store is opened in
    // it and the records are read back from it.
    AnalyticsTest() {
        RegisterAnalyticsComponents();
        RegisterAdsComponents();
        DataFolder::Set(folder.Path());
        Storage::Open(folder.Path() / "settings.db");
        Storage::SetInt("SelectedVisualLevel", 12);
    }
    ~AnalyticsTest() override {
        // One test switches logging off for the whole program, so it is switched on again here for
        // the tests that follow.
        Log::SetEnabled(true);
        Storage::Close();
        DataFolder::Reset();
    }

    // The game's three moments, as the game flow calls them.
    void LevelStart() {
        CvFirebaseAnalytics::Instance()->LevelStart();
        // The manager is reached through its instance, which is null in tests that add none; the
        // complete and fail reports are static calls and need no such check.
        if (AnalyticsManager::Instance()) AnalyticsManager::Instance()->TrackAnalytics();
    }
    void LevelComplete() {
        CvFirebaseAnalytics::Instance()->LevelComplete();
        AnalyticsManager::TrackAnalytics_LevelCompletes();
    }
    void LevelFailed() {
        CvFirebaseAnalytics::Instance()->LevelFailed();
        AnalyticsManager::TrackAnalytics_LevelFails();
    }
    // Collects the values of one key from a file with one JSON record per line, in the order
    // written. A file that does not exist yet gives an empty list, and records without the key are
    // skipped.
    std::vector<std::string> Read(const char* file, const char* key) {
        std::vector<std::string> values;
        std::ifstream in(folder.Path() / file);
        for (std::string line; std::getline(in, line);) {
            auto record = nlohmann::ordered_json::parse(line);
            if (!record.contains(key)) continue;
            // Strings are returned bare and other values as compact JSON. The ordered parser keeps
            // the keys as they were written, so a result such as {"success":1,"level":12} can be
            // compared as text.
            values.push_back(record[key].is_string() ? record[key].get<std::string>() : record[key].dump());
        }
        return values;
    }

    // Declared first and so destroyed last, after the world and the runner that may still use
    // files in it. The runner takes the world by reference and has to stay below it.
    TempFolder folder;
    LogCapture log;
    World world;
    HeadlessRunner runner{world, 0.02f};
};

TEST_F(AnalyticsTest, LevelStartAndCompleteReachBothServices) {
    GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    LevelStart();
    LevelComplete();
    // The two events write the level differently: the start gives LevelNo12 and the completion
    // LevelNo:12, with a colon.
    EXPECT_EQ(Read("product-analytics.jsonl", "progression01"),
              (std::vector<std::string>{"LevelNo12", "LevelNo:12"}));
    EXPECT_EQ(Read("product-analytics.jsonl", "status"), (std::vector<std::string>{"Start", "Complete"}));
    EXPECT_EQ(Read("mobile-analytics.jsonl", "event"), (std::vector<std::string>{"level_start", "level_up"}));
    EXPECT_EQ(Read("mobile-analytics.jsonl", "parameters"),
              (std::vector<std::string>{R"({"level":12})", R"({"success":1,"level":12})"}));
    EXPECT_EQ(log.Count("track"), 1);
    EXPECT_EQ(log.Count("complet"), 1);
}

TEST_F(AnalyticsTest, EveryFailureIsReportedAlsoWithoutAManager) {
    LevelFailed();
    LevelFailed();
    EXPECT_EQ(Read("product-analytics.jsonl", "progression01"),
              (std::vector<std::string>{"LevelNo12", "LevelNo12"}));
    EXPECT_EQ(Read("product-analytics.jsonl", "status"), (std::vector<std::string>{"Fail", "Fail"}));
    EXPECT_EQ(Read("mobile-analytics.jsonl", "parameters"),
              (std::vector<std::string>{R"({"success":0,"level":12})", R"({"success":0,"level":12})"}));
    EXPECT_EQ(log.Count("fail"), 2);
    // The start report needs a manager.
    LevelStart();
    // Still the two failures alone: the start went to the mobile service but added nothing here.
    EXPECT_EQ(Read("product-analytics.jsonl", "status").size(), 2u);
    EXPECT_EQ(log.Count("track"), 0);
}

TEST_F(AnalyticsTest, ProductServiceIsInitialisedOneSecondAfterTheManagerStarts) {
    GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    // The two runs stop on either side of the one-second mark, at 0.9 and about 1.1 seconds.
    runner.RunSeconds(0.9f);
    EXPECT_TRUE(Read("product-analytics.jsonl", "event").empty());
    runner.RunSeconds(0.2f);
    EXPECT_EQ(Read("product-analytics.jsonl", "event"), std::vector<std::string>{"initialize"});
}

TEST_F(AnalyticsTest, FailedDependencyCheckIsOneErrorAndReportingGoesOn) {
    // Written before the reporter is first asked for, because that call creates it.
    std::ofstream(folder.Path() / "analytics.json") << R"({"dependencyStatus": "UnavailableUpdating"})";
    CvFirebaseAnalytics* reporter = CvFirebaseAnalytics::Instance();
    EXPECT_EQ(reporter->GetGameObject().Name(), "AutoCreated_CvFirebaseAnalytics");
    runner.StepFrames(1);
    // The continuation runs on a worker thread; give it real time.
    const std::string expected = "Could not resolve all Firebase dependencies: UnavailableUpdating";
    // Waits up to 400 x 5 ms, about two seconds, and ends as soon as the line arrives, so the
    // usual run is short.
    for (int i = 0; i < 400 && log.Count(expected) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies: UnavailableUpdating"), 1);
    // The failed check leaves the app unset, yet the level start below is still recorded.
    EXPECT_EQ(reporter->App(), nullptr);
    LevelStart();
    EXPECT_EQ(Read("mobile-analytics.jsonl", "event"), std::vector<std::string>{"level_start"});
}

TEST_F(AnalyticsTest, LogSwitchSilencesTheWholeProgramIncludingTheAdUnits) {
    // The switch is cleared on a template, so that the copy already has it off when it comes to
    // life; on an object created live, the component could start with the default first.
    auto* model = world.CreateTemplate("Analytics");
    model->AddComponent<AnalyticsManager>()->isLogEnabled = false;
    Instantiate(model);
    GameObject::Create("Ads")->AddComponent<CvGoogleAds>();
    runner.RunSeconds(1);
    LevelStart();
    LevelComplete();
    EXPECT_TRUE(log.Lines().empty());
    // The reports themselves still go out.
    EXPECT_EQ(Read("product-analytics.jsonl", "status"), (std::vector<std::string>{"Start", "Complete"}));
}

}  // namespace
