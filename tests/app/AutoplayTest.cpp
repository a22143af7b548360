#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "sdk/adnetwork/AdNetworkSettings.h"
#include "src/enemies/EnemyController.h"
#include "src/game/CoinsManager.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "src/game/StoredKeys.h"
#include "src/levels/GameScenes.h"
#include "tests/support/EnemyStandIn.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

namespace {

// The bot in this process on the stand-in game, whose enemies clear themselves.
class AutoplayTest : public WorldFixture {
protected:
    AutoplayTest() : WorldFixture(Quiet, 1.0f / 60.0f) {}

    void SetUp() override {
        ComponentRegistry::Register<EnemyStandIn>("EnemyStandIn");
        WorldFixture::SetUp();
        Autoplay::MakeAdsCloseByThemselves();
        world->SetBuildList(GameScenes("tests/support/standin/scenes.json"));
    }

    Autoplay& Play(int levels) {
        Autoplay& bot = world->GetSystem<Autoplay>();
        bot.Begin(levels, out);
        world->LoadSceneNow(0);
        return bot;
    }

    std::ostringstream out;
};

}  // namespace

TEST_F(AutoplayTest, PlaysTwoLevelsThroughTheScreenButtonsAndReportsEach) {
    Autoplay& bot = Play(2);
    ASSERT_TRUE(runner->RunUntil([&] { return bot.Finished(); }, 120)) << out.str();
    EXPECT_EQ(bot.ExitStatus(), 0);
    EXPECT_EQ(bot.Won(), 2);
    const std::string report = out.str();
    EXPECT_NE(report.find("level 1 (id 1): won in "), std::string::npos) << report;
    EXPECT_NE(report.find("level 2 (id 2): won in "), std::string::npos) << report;
    EXPECT_NE(report.find(" s, 0 hits taken\n"), std::string::npos) << report;
    // The summary, then how fast the game ran.
    EXPECT_TRUE(
        std::regex_match(report.substr(report.rfind("autoplay:")),
                         std::regex("autoplay: 2 won, 0 failed\nsimulated [0-9]+\\.[0-9] s of game in "
                                    "[0-9]+\\.[0-9]{2} s \\([0-9]+\u00d7 real time\\)\n")))
        << report;
    // The second level came through the level-complete and reward buttons, and the last win's award was
    // collected: a next run starts at the third level.
    EXPECT_EQ(CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins), 200);
    EXPECT_EQ(GameplayController::SelectedVisualLevel(), 3);
}

// A damaged store's level number at the top of its range cannot rise; the bot still stops after its levels.
TEST_F(AutoplayTest, TheLastAwardEndsTheRunAtTheHighestLevelNumber) {
    StoredKeys::SelectedVisualLevel.Set(std::numeric_limits<int32_t>::max());
    Autoplay& bot = Play(1);
    ASSERT_TRUE(runner->RunUntil([&] { return bot.Finished(); }, 120)) << out.str();
    EXPECT_EQ(bot.Won(), 1);
    EXPECT_EQ(bot.ExitStatus(), 0);
}

TEST_F(AutoplayTest, AGameWhoseEnemiesNeverFallIsStuckAfterAMinute) {
    Autoplay& bot = Play(1);
    ASSERT_TRUE(runner->RunUntil([] { return GameplayController::EnemyCount() > 0; }, 10));
    // Stand-ins that never leave: nothing the bot taps can fell them.
    world->ForEachObject([](GameObject& o) {
        if (auto* enemy = o.GetComponent<EnemyStandIn>()) enemy->CancelInvoke();
        return false;
    });
    EXPECT_FALSE(runner->RunUntil([&] { return bot.Finished(); }, Autoplay::StuckSeconds - 5));
    ASSERT_TRUE(runner->RunUntil([&] { return bot.Finished(); }, 10)) << out.str();
    EXPECT_TRUE(bot.Stuck());
    EXPECT_EQ(bot.ExitStatus(), 1);
    EXPECT_NE(out.str().find("autoplay: stuck in level 1 (id 1)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("autoplay: 0 won, 0 failed\n"), std::string::npos) << out.str();
}

// On the shipped first level: a player who dies is revived once through a rewarded ad and wins on.
TEST_F(AutoplayTest, ADeathIsRevivedThroughTheAdAndTheLevelWonAfterwards) {
    world->SetBuildList(GameScenes("quellmark/scenes.json"));
    Autoplay& bot = Play(1);
    ASSERT_TRUE(runner->RunUntil(
        [] {
            GameplayController* game = GameplayController::Instance();
            return game && Time::TimeScale() == 1 && GameplayController::EnemyKillCount > 0;
        },
        30))
        << out.str();
    PlayerController* player = GameplayController::Instance()->PlayerController();
    while (!player->IsDead()) player->Death();
    ASSERT_TRUE(runner->RunUntil([&] { return bot.Finished(); }, 120)) << out.str();
    EXPECT_EQ(bot.Won(), 1);
    EXPECT_NE(out.str().find("level 1 (id 1): won in "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(", revived once\n"), std::string::npos) << out.str();
    std::ifstream records(DataFolder::Path() / "adnetwork.jsonl");
    std::string text((std::istreambuf_iterator<char>(records)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(R"("format":"Rewarded")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("outcome":"reward granted")"), std::string::npos) << text;
}

// Level 7 is written with Stone enemies for a player who took the Stone offer; one who passed it by
// meets them in a power of their own and can still win.
TEST_F(AutoplayTest, AStoneLevelIsWonWithoutTheStonePower) {
    world->SetBuildList(GameScenes("quellmark/scenes.json"));
    StoredKeys::SelectedLevel.Set(7);
    StoredKeys::SelectedVisualLevel.Set(7);
    Autoplay& bot = Play(1);
    ASSERT_TRUE(runner->RunUntil([] { return GameplayController::EnemyCount() > 0; }, 30)) << out.str();
    world->ForEachObject([](GameObject& o) {
        if (auto* enemy = o.GetComponent<EnemyController>()) {
            EXPECT_NE(enemy->PowerType(), Orb::PowersType::Stone) << o.Name();
        }
        return false;
    });
    ASSERT_TRUE(runner->RunUntil([&] { return bot.Finished(); }, 240)) << out.str();
    EXPECT_EQ(bot.Won(), 1) << out.str();
}

TEST(AutoplaySettingsTest, AdsCloseByThemselvesAndTheUsersFileIsNeverWritten) {
    TempFolder folder;
    const auto& data = folder.Path();
    DataFolder::Set(data);
    const std::string users[] = {R"({"fillRate": 0.5, "autoCloseAfterSeconds": 9})", "{not json", "", "[]",
                                 R"({"fillRate": 1e400})"};
    for (const std::string& text : users) {
        std::ofstream(data / "adnetwork.json") << text;
        Autoplay::MakeAdsCloseByThemselves();
        const LocalAds::AdNetworkSettings settings = LocalAds::AdNetworkSettings::Load();
        EXPECT_EQ(settings.autoCloseAfterSeconds, 0) << text;
        std::ifstream in(data / "adnetwork.json");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
    EXPECT_EQ(LocalAds::AdNetworkSettings::Load().fillRate, 1);
    std::ofstream(data / "adnetwork.json") << R"({"fillRate": 0.5})";
    EXPECT_EQ(LocalAds::AdNetworkSettings::Load().fillRate, 0.5);
    // Without a file, none is made.
    std::filesystem::remove(data / "adnetwork.json");
    EXPECT_EQ(LocalAds::AdNetworkSettings::Load().autoCloseAfterSeconds, 0);
    EXPECT_FALSE(std::filesystem::exists(data / "adnetwork.json"));
    LocalAds::AdNetworkSettings::SetOverride(nullptr);
    DataFolder::Reset();
}

// The built program on the shipped content: the first level's line, played with these flags.
TEST(AutoplayProgramTest, ANoviceIsSlowerThanTheSteadyBotAndRepeatsItsRunFromTheSeed) {
    auto firstLevel = [](const std::string& flags) {
        TempFolder folder;
        const std::string command = std::string(QM_QUELLMARK) +
                                    " --headless --autoplay --levels 1 --seed 3 " + flags + " --data-dir " +
                                    folder.Path().string() + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::string report;
        std::array<char, 256> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) report += buffer.data();
        pclose(pipe);
        return report.substr(0, report.find('\n'));
    };
    const std::string steady = firstLevel("");
    const std::string novice = firstLevel("--bot-skill novice");
    EXPECT_EQ(firstLevel("--bot-skill novice"), novice);
    auto seconds = [](const std::string& line) { return std::stod(line.substr(line.find(" in ") + 4)); };
    ASSERT_NE(novice.find("won in "), std::string::npos) << novice;
    EXPECT_GT(seconds(novice), seconds(steady) + 2) << novice << " / " << steady;
}

// The shipped levels on screens of other shapes than a phone's: the enemies at the sides stay in view
// and every button the way needs stays in reach.
TEST(AutoplayProgramTest, WinsTheFirstLevelsOnTabletsSquaresAndVeryTallOrWideWindows) {
    for (const char* size : {"768x1024", "1024x768", "800x800", "540x1620", "1620x540"}) {
        TempFolder folder;
        const std::string command = std::string(QM_QUELLMARK) +
                                    " --headless --autoplay --levels 3 --seed 1 --size " + size +
                                    " --data-dir " + folder.Path().string() + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::string report;
        std::array<char, 256> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) report += buffer.data();
        pclose(pipe);
        EXPECT_NE(report.find("autoplay: 3 won, 0 failed\n"), std::string::npos) << size << "\n" << report;
    }
}

// The built program on the shipped content, as a player would run it: nine levels wrap around the six of
// the level table, and the economy is played on the way.
TEST(AutoplayProgramTest, WinsNineLevelsHeadlessAndUnlocksThePowersThroughRewardedAds) {
    TempFolder folder;
    const auto& data = folder.Path();
    const std::string command = std::string(QM_QUELLMARK) +
                                " --headless --autoplay --levels 9 --stats --data-dir " + data.string() +
                                " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string report;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) report += buffer.data();
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << report;
    for (int level = 1; level <= 6; ++level) {
        const std::string line =
            "level " + std::to_string(level) + " (id " + std::to_string(level) + "): won in ";
        EXPECT_NE(report.find(line), std::string::npos) << report;
    }
    EXPECT_NE(report.find("level 9 (id "), std::string::npos) << report;
    EXPECT_NE(report.find("autoplay: 9 won, 0 failed\n"), std::string::npos) << report;

    Storage::Open(data / "settings.db");
    EXPECT_EQ(StoredKeys::StonePower.Get(), 1);
    EXPECT_EQ(StoredKeys::ThunderPower.Get(), 1);
    EXPECT_GE(StoredKeys::GlovesTextureNumber.Get(), 1);
    // The last award was collected.
    EXPECT_EQ(GameplayController::SelectedVisualLevel(), 10);
    Storage::Close();

    // At least the Stone and Thunder unlocks were paid by rewarded ads that granted their reward.
    std::ifstream records(data / "adnetwork.jsonl");
    int rewarded = 0;
    for (std::string text; std::getline(records, text);) {
        const auto record = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(record.is_object()) << text;
        EXPECT_TRUE(record.contains("time")) << text;
        if (record["format"] == "Rewarded" && record["outcome"] == "reward granted") ++rewarded;
    }
    EXPECT_GE(rewarded, 2);
    // --stats adds the memory figures at exit; headless, nothing goes to GL.
    std::smatch stats;
    ASSERT_TRUE(
        std::regex_search(report, stats,
                          std::regex("stats: peak resident ([0-9.]+) MB, heap peak ([0-9.]+) MB, GL data "
                                     "0\\.0 MB \\(textures 0\\.0 MB, meshes 0\\.0 MB\\), render targets "
                                     "0\\.0 MB\n$")))
        << report;
    EXPECT_GT(std::stod(stats[1]), std::stod(stats[2]));
    EXPECT_GT(std::stod(stats[2]), 1);
}
