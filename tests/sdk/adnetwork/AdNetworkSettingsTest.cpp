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
    EXPECT_EQ(s.autoCloseAfterSeconds, 0);
    EXPECT_EQ(s.adapters, (std::map<std::string, bool>{{"A", true}, {"B", false}}));
    EXPECT_EQ(s.currencyCode, "EUR");
}

TEST_F(AdNetworkSettingsTest, BrokenFileGivesOneErrorLineAndTheDefaults) {
    for (const char* broken :
         {"{not json", R"({"fillRate": 2})", R"({"fillrate": 0.5})", R"({"failToLoad": "yes"})"}) {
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

}  // namespace
