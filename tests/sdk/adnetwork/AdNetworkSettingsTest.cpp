/*
 * Writes adnetwork.json into the fixture's temporary data folder, loads it and checks both the
 * resulting settings and what was logged. A missing file gives the defaults in silence, while a
 * bad one gives a single error line. Each test must write its file before calling Load, since that
 * call is what reads it.
 */
#include "sdk/adnetwork/AdNetworkSettings.h"

#include "AdNetworkFixture.h"

using LocalAds::AdNetworkSettings;

namespace {

using AdNetworkSettingsTest = AdNetworkFixture;

TEST_F(AdNetworkSettingsTest, MissingFileMeansTheDefaults) {
    AdNetworkSettings s = AdNetworkSettings::Load();
    EXPECT_EQ(s.fillRate, 1);
    EXPECT_EQ(s.latencySeconds, 0.5);
    EXPECT_FALSE(s.failToLoad);
    EXPECT_FALSE(s.autoCloseAfterSeconds);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdNetworkSettingsTest, FileSetsEveryBehaviour) {
    WriteSettings(
        R"({"fillRate": 0.25, "latencySeconds": 2, "failToOpen": true, "closeEarlyAfterSeconds": 1.5,
                      "autoCloseAfterSeconds": 0, "adapters": {"A": true, "B": false}, "currencyCode": "EUR"})");
    AdNetworkSettings s = AdNetworkSettings::Load();
    EXPECT_EQ(s.fillRate, 0.25);
    EXPECT_EQ(s.latencySeconds, 2);
    EXPECT_TRUE(s.failToOpen);
    EXPECT_EQ(s.closeEarlyAfterSeconds, 1.5);
    // Zero is a set value here, unlike the unset state the defaults test expects.
    EXPECT_EQ(s.autoCloseAfterSeconds, 0);
    EXPECT_EQ(s.adapters, (std::map<std::string, bool>{{"A", true}, {"B", false}}));
    EXPECT_EQ(s.currencyCode, "EUR");
}

TEST_F(AdNetworkSettingsTest, BrokenFileGivesOneErrorLineAndTheDefaults) {
    // In turn: text that isn't JSON, a rate out of range, a key in the wrong case, and a string
    // where a bool belongs.
    for (const char* broken :
         {"{not json", R"({"fillRate": 2})", R"({"fillrate": 0.5})", R"({"failToLoad": "yes"})"}) {
        // Emptied on each round, so the count of one below belongs to this input alone.
        log.Clear();
        WriteSettings(broken);
        AdNetworkSettings s = AdNetworkSettings::Load();
        EXPECT_EQ(s.fillRate, 1) << broken;
        EXPECT_FALSE(s.failToLoad) << broken;
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u) << broken;
        EXPECT_EQ(lines[0].level, Engine::LogLevel::Error);
        EXPECT_NE(lines[0].text.find("adnetwork.json"), std::string::npos) << lines[0].text;
    }
}

TEST_F(AdNetworkSettingsTest, OneBadKeyIsNamedAndTheGoodOnesStay) {
    // Two good keys and two bad ones. The bad ones fall back to 0.5 and 1, and both are named in
    // the same log line, joined by a semicolon.
    WriteSettings(R"({"fillRate": 0.25, "latencySeconds": "soon", "failToOpen": true, "seed": -1})");
    AdNetworkSettings s = AdNetworkSettings::Load();
    EXPECT_EQ(s.fillRate, 0.25);
    EXPECT_TRUE(s.failToOpen);
    EXPECT_EQ(s.latencySeconds, 0.5);
    EXPECT_EQ(s.seed, 1u);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string line = log.Lines()[0].text;
    EXPECT_NE(line.find("\"latencySeconds\" must be a number; \"seed\" must be a whole number"),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("the other settings apply"), std::string::npos) << line;
}

TEST_F(AdNetworkSettingsTest, ALinkInPlaceOfTheFileIsNotFollowed) {
    WriteSettings(R"({"fillRate": 0.25})");
    const auto elsewhere = AdNetworkSettings::File().parent_path() / "elsewhere.json";
    // The link leads to a valid file with a rate of 0.25, so getting the default 1 shows that its
    // target was not read.
    std::filesystem::rename(AdNetworkSettings::File(), elsewhere);
    std::filesystem::create_symlink(elsewhere, AdNetworkSettings::File());
    AdNetworkSettings s = AdNetworkSettings::Load();
    EXPECT_EQ(s.fillRate, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("it is a link, which is not followed"), std::string::npos)
        << log.Lines()[0].text;
}

}  // namespace
