#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace LocalAds {

// How the local network behaves, read from adnetwork.json in the data folder so that tests and players
// can make it misbehave. Every key is optional:
//   {"fillRate": 1.0, "latencySeconds": 0.5, "initLatencySeconds": 0.2, "failToLoad": false,
//    "failToOpen": false, "countdownSeconds": 5, "closeEarlyAfterSeconds": 2, "autoCloseAfterSeconds": 0,
//    "adapters": {"LocalAdsAdapter": true}, "paidValueMicros": 1000, "currencyCode": "USD", "seed": 1}
struct AdNetworkSettings {
    // Share of load requests that get an ad (0..1).
    double fillRate = 1;
    double latencySeconds = 0.5;
    double initLatencySeconds = 0.2;
    bool failToLoad = false;
    bool failToOpen = false;
    // How long a full-screen ad runs before its reward is granted.
    double countdownSeconds = 5;
    // The player presses close this long after the ad opened (before the countdown ends: no reward).
    std::optional<double> closeEarlyAfterSeconds;
    // Headless runs: the ad closes by itself this long after its countdown ended.
    std::optional<double> autoCloseAfterSeconds;
    // Adapter name -> ready.
    std::map<std::string, bool> adapters{{"LocalAdsAdapter", true}};
    int64_t paidValueMicros = 1000;
    std::string currencyCode = "USD";
    uint32_t seed = 1;

    static std::filesystem::path File();
    // The file's settings; the defaults when it is missing, and one error line besides when it is broken.
    // A bad key is named and left at its default; the good ones still apply.
    static AdNetworkSettings Load();
    // Empty when the text is valid; otherwise what is wrong with it. `out` gets the defaults and every
    // key that could be read.
    static std::string Parse(const std::string& text, AdNetworkSettings& out);
    // A change applied in memory to every later Load (the bot's own wishes); the user's file is never
    // written. An empty function removes it.
    static void SetOverride(std::function<void(AdNetworkSettings&)> change);
};

}  // namespace LocalAds
