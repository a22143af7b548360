#include "sdk/adnetwork/AdNetworkSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

namespace LocalAds {

namespace {

using Json = nlohmann::json;

std::string ReadNumber(const Json& value, const char* key, double min, double max, double& out) {
    if (!value.is_number()) return std::string("\"") + key + "\" must be a number";
    double number = value.get<double>();
    if (number < min || number > max) {
        return std::string("\"") + key + "\" must be between " + std::to_string(min) + " and " +
               std::to_string(max);
    }
    out = number;
    return {};
}

std::string ReadOptionalSeconds(const Json& value, const char* key, std::optional<double>& out) {
    if (value.is_null()) {
        out.reset();
        return {};
    }
    double seconds = 0;
    std::string error = ReadNumber(value, key, 0, 1e6, seconds);
    if (error.empty()) out = seconds;
    return error;
}

std::string ReadBool(const Json& value, const char* key, bool& out) {
    if (!value.is_boolean()) return std::string("\"") + key + "\" must be true or false";
    out = value.get<bool>();
    return {};
}

std::string ReadKey(const std::string& key, const Json& value, AdNetworkSettings& s) {
    if (key == "fillRate") return ReadNumber(value, "fillRate", 0, 1, s.fillRate);
    if (key == "latencySeconds") return ReadNumber(value, "latencySeconds", 0, 1e6, s.latencySeconds);
    if (key == "initLatencySeconds")
        return ReadNumber(value, "initLatencySeconds", 0, 1e6, s.initLatencySeconds);
    if (key == "countdownSeconds") return ReadNumber(value, "countdownSeconds", 0, 1e6, s.countdownSeconds);
    if (key == "failToLoad") return ReadBool(value, "failToLoad", s.failToLoad);
    if (key == "failToOpen") return ReadBool(value, "failToOpen", s.failToOpen);
    if (key == "closeEarlyAfterSeconds")
        return ReadOptionalSeconds(value, "closeEarlyAfterSeconds", s.closeEarlyAfterSeconds);
    if (key == "autoCloseAfterSeconds")
        return ReadOptionalSeconds(value, "autoCloseAfterSeconds", s.autoCloseAfterSeconds);
    if (key == "paidValueMicros") {
        if (!value.is_number_integer()) return "\"paidValueMicros\" must be a whole number";
        s.paidValueMicros = value.get<int64_t>();
        return {};
    }
    if (key == "currencyCode") {
        if (!value.is_string()) return "\"currencyCode\" must be a text";
        s.currencyCode = value.get<std::string>();
        return {};
    }
    if (key == "seed") {
        if (!value.is_number_unsigned()) return "\"seed\" must be a whole number of 0 or more";
        s.seed = value.get<uint32_t>();
        return {};
    }
    if (key == "adapters") {
        if (!value.is_object()) return "\"adapters\" must map adapter names to true (ready) or false";
        std::map<std::string, bool> adapters;
        for (const auto& [name, ready] : value.items()) {
            if (!ready.is_boolean()) return "adapter \"" + name + "\" must be true (ready) or false";
            adapters[name] = ready.get<bool>();
        }
        s.adapters = std::move(adapters);
        return {};
    }
    return "unknown setting \"" + key + "\"";
}

}  // namespace

std::filesystem::path AdNetworkSettings::File() {
    return Engine::DataFolder::Path() / "adnetwork.json";
}

std::string AdNetworkSettings::Parse(const std::string& text, AdNetworkSettings& out) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return "not valid JSON";
    if (!root.is_object()) return "expected an object of settings";
    AdNetworkSettings settings;
    for (const auto& [key, value] : root.items()) {
        std::string error = ReadKey(key, value, settings);
        if (!error.empty()) return error;
    }
    out = std::move(settings);
    return {};
}

AdNetworkSettings AdNetworkSettings::Load() {
    AdNetworkSettings settings;
    std::filesystem::path file = File();
    std::ifstream in(file);
    if (!in) return settings;
    std::stringstream text;
    text << in.rdbuf();
    std::string error = Parse(text.str(), settings);
    if (!error.empty()) {
        Engine::Log::Error("ad network settings " + file.string() + ": " + error + "; using the defaults");
    }
    return settings;
}

}  // namespace LocalAds
