#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/Registration.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "src/game/GameplayController.h"
#include "src/levels/EnemyStandIn.h"
#include "src/levels/GameScenes.h"

using namespace Engine;

namespace {

std::filesystem::path FreshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("qm-app-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The bot in this process on the small scenes of content/game, whose stand-in enemies clear themselves.
class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
        _data = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        DataFolder::Set(_data);
        Autoplay::MakeAdsCloseByThemselves();
        Storage::Open(_data / "settings.db");
        world = std::make_unique<World>();
        world->SetBuildList(GameScenes("game/scenes.json"));
        runner = std::make_unique<HeadlessRunner>(*world, 1.0f / 60.0f);
    }
    void TearDown() override {
        runner.reset();
        world.reset();
        Storage::Close();
        DataFolder::Reset();
        std::filesystem::remove_all(_data);
    }

    Autoplay& Play(int levels) {
        Autoplay& bot = world->GetSystem<Autoplay>();
        bot.Begin(levels, out);
        world->LoadSceneNow(0);
        return bot;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<HeadlessRunner> runner;
    std::ostringstream out;

private:
    std::filesystem::path _data;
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
    // The second level came through the level-complete and reward buttons; the last win is left on its panel.
    EXPECT_EQ(GameplayController::CurrentLevel(), 2);
    EXPECT_TRUE(GameplayController::IsGameOver());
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

TEST(AutoplaySettingsTest, AdsCloseByThemselvesAndOtherAdSettingsStay) {
    const auto data = FreshFolder("ads");
    DataFolder::Set(data);
    std::ofstream(data / "adnetwork.json") << R"({"fillRate": 0.5, "autoCloseAfterSeconds": 9})";
    Autoplay::MakeAdsCloseByThemselves();
    std::ifstream in(data / "adnetwork.json");
    const nlohmann::json settings = nlohmann::json::parse(in);
    EXPECT_EQ(settings["autoCloseAfterSeconds"], 0);
    EXPECT_EQ(settings["fillRate"], 0.5);
    DataFolder::Reset();
    std::filesystem::remove_all(data);
}

// The built program on the shipped content, as a player would run it.
TEST(AutoplayProgramTest, WinsTheSixShippedLevelsHeadless) {
    const auto data = FreshFolder("program");
    const std::string command = std::string(QM_QUELLMARK) +
                                " --headless --autoplay --levels 6 --stats --data-dir " + data.string() +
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
    EXPECT_NE(report.find("autoplay: 6 won, 0 failed\n"), std::string::npos) << report;
    // --stats adds the memory figures at exit; headless, nothing goes to GL.
    std::smatch stats;
    ASSERT_TRUE(
        std::regex_search(report, stats,
                          std::regex("stats: peak resident ([0-9.]+) MB, heap peak ([0-9.]+) MB, GL data "
                                     "0\\.0 MB \\(textures 0\\.0 MB, meshes 0\\.0 MB\\)\n$")))
        << report;
    EXPECT_GT(std::stod(stats[1]), std::stod(stats[2]));
    EXPECT_GT(std::stod(stats[2]), 1);
    std::filesystem::remove_all(data);
}
