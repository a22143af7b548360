/*
 * Turns JSON into settings and gathers complaints instead of stopping at the first. Parse and Load
 * both lead to ReadRoot, which starts from the defaults and passes each key to ReadKey; the
 * helpers below it check type and range, and return an empty string for success or a message for
 * failure. Load adds the file, the logging and, last of all, the override.
 */
#include "sdk/adnetwork/AdNetworkSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace LocalAds {

namespace {

using Json = nlohmann::json;

// `out` is written only after both checks, so a refused value leaves the default in place. The
// limits are inclusive: a fillRate of 0 or 1 passes, 1.5 does not.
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

// A null clears the option, which differs from 0: that is a set time of zero seconds.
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

// A new setting needs a branch here, or its key is reported as unknown.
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
        // Checked by JSON type, not by value: 1000 passes, while 1000.0 is a floating-point number
        // and is refused. Negative whole numbers pass.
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
        // The parser stores whole numbers without a minus sign as unsigned, so -1 and 1.5 are both
        // refused here.
        if (!value.is_number_unsigned()) return "\"seed\" must be a whole number of 0 or more";
        s.seed = value.get<uint32_t>();
        return {};
    }
    if (key == "adapters") {
        if (!value.is_object()) return "\"adapters\" must map adapter names to true (ready) or false";
        // Filled on the side and moved in at the end, so one bad entry leaves the default map
        // whole. A valid record replaces that map rather than adding to it; an empty one leaves no
        // adapters.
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

// The one slot shared by SetOverride and Load, created on first use so that it does not depend on
// the order in which statics are initialised.
std::function<void(AdNetworkSettings&)>& Override() {
    static std::function<void(AdNetworkSettings&)> change;
    return change;
}

std::string ReadRoot(const Json& root, AdNetworkSettings& out) {
    // Resetting first means that nothing `out` held before survives, even when the root is not an
    // object.
    out = AdNetworkSettings();
    if (!root.is_object()) return "expected an object of settings";
    std::string errors;
    for (const auto& [key, value] : root.items()) {
        std::string error = ReadKey(key, value, out);
        // Reading goes on after a failure: with a bad fillRate and an unknown key, both messages
        // come back joined by "; ", and the valid keys are applied.
        if (!error.empty()) errors += (errors.empty() ? "" : "; ") + error;
    }
    return errors;
}

}  // namespace

std::filesystem::path AdNetworkSettings::File() {
    return Engine::DataFolder::Path() / "adnetwork.json";
}

std::string AdNetworkSettings::Parse(const std::string& text, AdNetworkSettings& out) {
    Json root;
    if (std::string error = Engine::JsonFile::Parse(text, root); !error.empty()) {
        // ReadRoot is not reached on this path, so the reset has to happen here.
        out = AdNetworkSettings();
        return error;
    }
    return ReadRoot(root, out);
}

void AdNetworkSettings::SetOverride(std::function<void(AdNetworkSettings&)> change) {
    Override() = std::move(change);
}

AdNetworkSettings AdNetworkSettings::Load() {
    AdNetworkSettings settings;
    const std::filesystem::path file = File();
    std::error_code missing;
    // The link itself is checked, not its target, so a dangling link still goes to ReadData
    // instead of passing for a missing file. The error code keeps the check from throwing.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, missing))) {
        Json root;
        std::string error = Engine::JsonFile::ReadData(file, root);
        if (!error.empty()) {
            Engine::Log::Error("ad network settings " + error + "; using the defaults");
        } else if (error = ReadRoot(root, settings); !error.empty()) {
            Engine::Log::Error("ad network settings " + file.string() + ": " + error +
                               "; the other settings apply");
        }
    }
    // Runs after the file, so it wins over it, and also applies when the file is missing or
    // broken. Its values do not pass the range checks above.
    if (Override()) Override()(settings);
    return settings;
}

}  // namespace LocalAds
