/*
 * Runs the game flow and checks what it reports outward: whether leaving a level shows an
 * interstitial, and which analytics events are written. Ads are observed through the network's
 * load requests and the overlay, analytics through files of one JSON record per line in the data
 * folder. Those files keep growing across NewWorld within a test, so later expectations repeat the
 * earlier entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "sdk/adnetwork/AdNetworkSystem.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "src/ads/CvAds.h"
#include "src/ads/CvGoogleAds.h"
#include "src/analytics/AnalyticsManager.h"
#include "src/game/StoredKeys.h"
#include "tests/src/game/GameFixture.h"

using namespace Engine;

namespace {

// The game flow with the ads facade and the analytics services' local records.
class ReportsTest : public GameFixture {
protected:
    // The facade as a scene brings it, with the ad-network manager's template set.
    void MakeAds() {
        // The manager template is assigned to the facade's template before that is instantiated,
        // so the live copy has it from the start.
        GameObject* managerModel = world->CreateTemplate("GoogleAds");
        managerModel->AddComponent<CvGoogleAds>();
        GameObject* facadeModel = world->CreateTemplate("Ads");
        facadeModel->AddComponent<CvAds>()->googleAdsTemplate = managerModel;
        Instantiate(facadeModel);
    }
    int InterstitialLoads() {
        const auto& requests = world->GetSystem<LocalAds::AdNetworkSystem>().LoadRequests();
        return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const auto& r) {
            return r.format == LocalAds::AdFormat::Interstitial;
        }));
    }
    // Collects one key's values in file order, skipping records that lack it. Strings come back
    // without quotes and other values as JSON text, such as {"success":0,"level":3}. The ordered
    // parser keeps fields as written, which comparing that text relies on. A file that can't be
    // opened gives an empty list.
    std::vector<std::string> Read(const char* file, const char* key) {
        std::vector<std::string> values;
        std::ifstream in(DataFolder::Path() / file);
        for (std::string line; std::getline(in, line);) {
            auto record = nlohmann::ordered_json::parse(line);
            if (!record.contains(key)) continue;
            values.push_back(record[key].is_string() ? record[key].get<std::string>() : record[key].dump());
        }
        return values;
    }
};

}  // namespace

TEST_F(ReportsTest, LeavingAsksForAnInterstitialExceptHomeAtSixAndFromNine) {
    using Leave = void (GameplayController::*)();
    // Home shows an ad at 5, 7 and 8 but not at 6, 9 or 12. Pause at 6 and RestartLevel at 9 do
    // show one, so Home's exceptions don't apply to them.
    const struct {
        const char* name;
        Leave leave;
        int visual;
        bool shown;
    } cases[] = {
        {"Home", &GameplayController::Home, 1, true},
        {"Home", &GameplayController::Home, 5, true},
        {"Home", &GameplayController::Home, 6, false},
        {"Home", &GameplayController::Home, 7, true},
        {"Home", &GameplayController::Home, 8, true},
        {"Home", &GameplayController::Home, 9, false},
        {"Home", &GameplayController::Home, 12, false},
        {"Pause", &GameplayController::Pause, 6, true},
        {"RestartLevel", &GameplayController::RestartLevel, 9, true},
        {"NothanmgotoHome", &GameplayController::NothanmgotoHome, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at visual level " << c.visual);
        // A fresh world for each case, with the level stored before play starts, keeps one exit
        // from affecting the next.
        NewWorld();
        StoredKeys::SelectedVisualLevel.Set(c.visual);
        StartPlaying();
        MakeAds();
        RunSeconds(0.8f);
        // An ad must be ready first; otherwise the cases expecting none would pass merely because
        // nothing had loaded.
        ASSERT_TRUE(CvAds::Instance()->IsInterstitialAvailable());
        const int loads = InterstitialLoads();
        (Controller()->*c.leave)();
        EXPECT_EQ(LocalAds::AdOverlay::Current().visible, c.shown);
        // A shown interstitial, once closed, makes the unit load the next one.
        LocalAds::AdOverlay::PressClose();
        runner->StepFrames(2);
        // Only the difference counts, since the first load was already requested: one more after a
        // shown ad, none when the loaded one went unused.
        EXPECT_EQ(InterstitialLoads() - loads, c.shown ? 1 : 0);
    }
}

TEST_F(ReportsTest, LevelStartCompletionAndFailuresReachBothServices) {
    StoredKeys::SelectedLevel.Set(3);
    StoredKeys::SelectedVisualLevel.Set(3);
    GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    StartPlaying();
    KillAll();
    // The start is recorded as "LevelNo3" and the completion as "LevelNo:3"; the two spellings
    // differ and are both expected exactly.
    EXPECT_EQ(Read("product-analytics.jsonl", "progression01"),
              (std::vector<std::string>{"LevelNo3", "LevelNo:3"}));
    EXPECT_EQ(Read("product-analytics.jsonl", "status"), (std::vector<std::string>{"Start", "Complete"}));
    EXPECT_EQ(Read("mobile-analytics.jsonl", "event"), (std::vector<std::string>{"level_start", "level_up"}));

    // Without an AnalyticsManager the start goes to the mobile service only; the failures go to both,
    // once from the revive offer and again from the revive panel's own control.
    NewWorld();
    StartPlaying();
    Hit(3);
    RunSeconds(2.1f);
    Ui()->EnableLevelRevivePanel();
    // The first two entries are from the first half. The second start adds nothing here, so only
    // the two failures follow.
    EXPECT_EQ(Read("product-analytics.jsonl", "status"),
              (std::vector<std::string>{"Start", "Complete", "Fail", "Fail"}));
    EXPECT_EQ(Read("product-analytics.jsonl", "progression01").back(), "LevelNo3");
    EXPECT_EQ(Read("mobile-analytics.jsonl", "event"),
              (std::vector<std::string>{"level_start", "level_up", "level_start", "level_end", "level_end"}));
    EXPECT_EQ(Read("mobile-analytics.jsonl", "parameters").back(), R"({"success":0,"level":3})");
}
