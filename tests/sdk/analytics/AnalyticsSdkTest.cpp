#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "sdk/analytics/MobileAnalytics.h"
#include "sdk/analytics/MobileAnalyticsApp.h"
#include "sdk/analytics/ProductAnalytics.h"
#include "tests/support/TempFolder.h"

using namespace LocalAnalytics;

namespace {

class AnalyticsSdkTest : public ::testing::Test {
protected:
    AnalyticsSdkTest() { Engine::DataFolder::Set(folder.Path()); }
    ~AnalyticsSdkTest() override { Engine::DataFolder::Reset(); }

    std::vector<nlohmann::ordered_json> Read(const char* file) {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(folder.Path() / file);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    TempFolder folder;
};

TEST_F(AnalyticsSdkTest, EveryEventIsOneLineWrittenAtOnce) {
    ProductAnalytics::AddProgressionEvent(ProgressionStatus::Start, "LevelNo3");
    MobileAnalytics::LogEvent(MobileAnalytics::EventLevelUp,
                              {{"success", 1}, {"level", 3}, {"mode", "fast"}});
    auto product = Read(ProductAnalytics::FileName);
    ASSERT_EQ(product.size(), 1u);
    EXPECT_EQ(product[0]["status"], "Start");
    EXPECT_EQ(product[0]["progression01"], "LevelNo3");
    EXPECT_TRUE(product[0].contains("time"));

    auto mobile = Read(MobileAnalytics::FileName);
    ASSERT_EQ(mobile.size(), 1u);
    EXPECT_EQ(mobile[0]["event"], "level_up");
    // Parameters keep their order.
    EXPECT_EQ(mobile[0]["parameters"].dump(), R"({"success":1,"level":3,"mode":"fast"})");
}

TEST_F(AnalyticsSdkTest, DependencyContinuationRunsOnAWorkerWithTheConfiguredStatus) {
    std::thread::id worker;
    DependencyStatus seen = DependencyStatus::UnavailableOther;
    MobileAnalyticsApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        worker = std::this_thread::get_id();
        seen = s;
    }).wait();
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(seen, DependencyStatus::Available);

    std::ofstream(folder.Path() / "analytics.json") << R"({"dependencyStatus": "UnavailableMissing"})";
    MobileAnalyticsApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) { seen = s; }).wait();
    EXPECT_EQ(seen, DependencyStatus::UnavailableMissing);

    Engine::LogCapture log;
    std::ofstream(folder.Path() / "analytics.json") << R"({"dependencyStatus": "Nope"})";
    MobileAnalyticsApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) { seen = s; }).wait();
    EXPECT_EQ(seen, DependencyStatus::Available);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
