/*
 * Sends events through two analytics channels and reads the record files back, then checks the
 * dependency check that runs on a worker thread. Both channels write JSON, one object per line,
 * into the data folder, which each test points at a temporary folder of its own. The dependency
 * status comes from a settings file in that same folder, so a test changes the answer by rewriting
 * the file between checks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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
    // The data folder is a process-wide setting. It is set once the temporary folder exists and
    // reset before that folder goes, so no later test inherits a dead path.
    AnalyticsSdkTest() { Engine::DataFolder::Set(folder.Path()); }
    ~AnalyticsSdkTest() override { Engine::DataFolder::Reset(); }

    // A missing file gives an empty list, while a line that is not JSON throws. The ordered type
    // keeps the keys as they were written, which the check of the parameter order relies on.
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
    // Read straight after the call, with nothing closed or flushed by the test, so the line must
    // already be in the file.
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

TEST_F(AnalyticsSdkTest, ALinkInPlaceOfARecordFileIsNotFollowed) {
    const auto target = folder.Path() / "someone-elses.txt";
    std::ofstream(target) << "keep me\n";
    std::filesystem::create_symlink(target, folder.Path() / MobileAnalytics::FileName);
    Engine::LogCapture log;
    MobileAnalytics::LogEvent(MobileAnalytics::EventLevelUp, {{"level", 3}});
    std::ifstream in(target);
    // The file behind the link must stay as it was, and the refusal must be logged exactly once.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me\n");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("it is a link, which is not followed"), std::string::npos)
        << log.Lines()[0].text;
}

TEST_F(AnalyticsSdkTest, DependencyContinuationRunsOnAWorkerWithTheConfiguredStatus) {
    std::thread::id worker;
    // Starts as a value other than the expected one, so Available can only have come from the
    // callback.
    DependencyStatus seen = DependencyStatus::UnavailableOther;
    // The wait lets the callback finish before the test reads what it wrote, so the two variables
    // need no lock.
    MobileAnalyticsApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        worker = std::this_thread::get_id();
        seen = s;
    }).wait();
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(seen, DependencyStatus::Available);

    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the check reads it.
    std::ofstream(folder.Path() / "analytics.json") << R"({"dependencyStatus": "UnavailableMissing"})";
    MobileAnalyticsApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) { seen = s; }).wait();
    EXPECT_EQ(seen, DependencyStatus::UnavailableMissing);

    Engine::LogCapture log;
    std::ofstream(folder.Path() / "analytics.json") << R"({"dependencyStatus": "Nope"})";
    MobileAnalyticsApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) { seen = s; }).wait();
    // An unknown status name counts as Available and logs one line. The variable still held
    // UnavailableMissing, so the change shows that the callback ran.
    EXPECT_EQ(seen, DependencyStatus::Available);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
