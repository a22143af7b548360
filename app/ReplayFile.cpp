/*
 * Writes a recording as one JSON object and reads it back, checking its parts before a ReplayFile
 * is handed out. Load works in stages: it reads the text, identifies the file by kind, format and
 * build, checks the smaller parts, then fills the remaining fields and parses the input. The first
 * stage that fails sets the error and returns nullopt, so a partly filled replay never leaves
 * Load. The keys Save writes and Load reads must stay in step.
 */
#include "ReplayFile.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "BuildId.h"
#include "engine/core/FileAccess.h"
#include "engine/core/JsonFile.h"
#include "sdk/adnetwork/AdNetworkSettings.h"
#include "sdk/analytics/MobileAnalyticsApp.h"

namespace {

using Json = nlohmann::json;
constexpr const char* Kind = "Quellmark replay";

Json SettingsJson(const ReplayFile::Settings& settings) {
    Json out = Json::object();
    for (const auto& [key, value] : settings) out[key] = value;
    return out;
}

// Stops at the first entry that does not fit and leaves the earlier ones in out, so the caller
// must discard out when this returns false.
bool ReadSettings(const Json& json, ReplayFile::Settings& out) {
    if (!json.is_object()) return false;
    for (const auto& [key, value] : json.items()) {
        // The type test comes first because get throws on a string or an object. The range is
        // tested in 64 bits before narrowing: 2147483648 is refused rather than wrapped to a
        // negative number.
        if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
            value.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
            return false;
        }
        out[key] = value.get<int32_t>();
    }
    return true;
}

bool ReadFiles(const Json& json, std::map<std::string, std::optional<std::string>>& out) {
    if (!json.is_object()) return false;
    const auto& known = ReplayFile::StartFileNames();
    for (const auto& [name, text] : json.items()) {
        // A replay writes these into its data folder: never anything but the known settings files.
        if (std::find(known.begin(), known.end(), name) == known.end()) return false;
        // Null and an empty string mean different things: null stands for a file that was absent,
        // an empty string for one that was there with nothing in it.
        if (text.is_null()) {
            out[name] = std::nullopt;
        } else if (text.is_string()) {
            out[name] = text.get<std::string>();
        } else {
            return false;
        }
    }
    return true;
}

// Accepts 1 to 16384, so 0 and 16385 are both refused. The upper limit also makes the later
// conversion to int lossless.
bool IsScreenSide(const Json& value) {
    return value.is_number_integer() && value.get<int64_t>() > 0 && value.get<int64_t>() <= 16384;
}

}  // namespace

const char* ReplayFile::ThisBuild() {
    return QM_BUILD_ID;
}

const std::vector<std::string>& ReplayFile::StartFileNames() {
    // Built once, on the first call. The folders are stripped because the bare names serve as JSON
    // keys and are joined to the data folder when files are read or written.
    static const std::vector<std::string> names{
        LocalAds::AdNetworkSettings::File().filename().string(),
        LocalAnalytics::MobileAnalyticsApp::SettingsFile().filename().string()};
    return names;
}

bool ReplayFile::Save(const std::filesystem::path& file, std::string& error) const {
    Json files = Json::object();
    for (const auto& [name, text] : startFiles) files[name] = text ? Json(*text) : Json(nullptr);
    Json root = {{"kind", Kind},
                 {"format", FormatVersion},
                 {"build", build},
                 {"options", options},
                 {"seed", seed},
                 {"screen", {screenWidth, screenHeight}},
                 {"hitFeedback", hitFeedback},
                 {"start", {{"settings", SettingsJson(startSettings)}, {"files", files}}},
                 {"end", {{"settings", SettingsJson(endSettings)}}},
                 {"checks", checks},
                 {"input", input.ToJson()}};
    std::ofstream out(file, std::ios::trunc);
    out << root.dump() << '\n';
    // Closing flushes what is still buffered, so a write that fails only at this point, as on a
    // full disk, is seen by the test below.
    out.close();
    if (!out) {
        error = "cannot write the recording " + file.string();
        return false;
    }
    return true;
}

std::optional<ReplayFile> ReplayFile::Load(const std::filesystem::path& file, std::string& error) {
    // Read as every JSON file is: a device or a huge file is refused rather than read without end.
    std::string text;
    if (std::string reason = Engine::FileAccess::Read(file, Engine::JsonFile::MaxBytes,
                                                      Engine::FileAccess::Links::Follow, text);
        !reason.empty()) {
        error = "cannot read the replay " + file.string() + " (" + reason + ")";
        return std::nullopt;
    }
    Json root;
    Engine::JsonFile::Parse(text, root);
    const std::string prefix = "replay " + file.string() + ": ";
    // The is_object test must come first, since value() throws on anything but an object. It also
    // turns away a text that left root null.
    if (!root.is_object() || root.value("kind", Json()) != Kind) {
        error = prefix + "not a Quellmark recording";
        return std::nullopt;
    }
    // Format and build are compared before the contents are looked at, so a file from another
    // version is reported as such and not as damaged. A missing key is shown as null in the
    // message.
    if (!root.contains("format") || root["format"] != FormatVersion) {
        error = prefix + "written in replay format " + root.value("format", Json()).dump() +
                "; this game reads format " + std::to_string(FormatVersion);
        return std::nullopt;
    }
    if (!root.contains("build") || root["build"] != ThisBuild()) {
        error = prefix + "recorded by build " + root.value("build", Json()).dump() + "; this is build \"" +
                ThisBuild() + "\", which may play it differently";
        return std::nullopt;
    }
    ReplayFile replay;
    replay.build = ThisBuild();
    // value() returns a copy, which the const reference keeps alive to the end of the function. A
    // missing key gives null, which then fails the type tests below.
    const Json& options = root.value("options", Json());
    const Json& screen = root.value("screen", Json());
    const Json& start = root.value("start", Json());
    const Json& end = root.value("end", Json());
    // The order matters, as each test guards the ones after it: the seed is read only once it is
    // known to be an unsigned number, and screen is indexed only once it has two entries. A seed
    // of 4294967296 is refused because it does not fit 32 bits.
    bool fits = options.is_array() && root.value("seed", Json()).is_number_unsigned() &&
                root["seed"].get<uint64_t>() <= std::numeric_limits<uint32_t>::max() && screen.is_array() &&
                screen.size() == 2 && IsScreenSide(screen[0]) && IsScreenSide(screen[1]) &&
                start.is_object() && ReadSettings(start.value("settings", Json()), replay.startSettings) &&
                ReadFiles(start.value("files", Json()), replay.startFiles) && end.is_object() &&
                ReadSettings(end.value("settings", Json()), replay.endSettings);
    for (size_t i = 0; fits && i < options.size(); ++i) fits = options[i].is_string();
    const Json& checks = root.value("checks", Json());
    fits = fits && checks.is_array();
    for (size_t i = 0; fits && i < checks.size(); ++i) {
        // Each check is a pair of unsigned numbers, and the first must rise strictly: 10, 20
        // passes, while 10, 10 fails. The entry before is known to be well formed here, because
        // the loop ends at the first misfit.
        fits = checks[i].is_array() && checks[i].size() == 2 && checks[i][0].is_number_unsigned() &&
               checks[i][1].is_number_unsigned() && (i == 0 || checks[i][0] > checks[i - 1][0]);
        if (fits) replay.checks.emplace_back(checks[i][0].get<size_t>(), checks[i][1].get<uint64_t>());
    }
    if (!fits) {
        error = prefix + "damaged: the options, seed, screen, start, end or checks do not fit a recording";
        return std::nullopt;
    }
    for (const Json& option : options) replay.options.push_back(option.get<std::string>());
    replay.seed = root["seed"].get<uint32_t>();
    replay.screenWidth = screen[0].get<int>();
    replay.screenHeight = screen[1].get<int>();
    // A recording without this key loads with false; a key holding another type, null included, is
    // refused.
    const Json& hitFeedback = root.value("hitFeedback", Json(false));
    if (!hitFeedback.is_boolean()) {
        error = prefix + "damaged: hitFeedback must be true or false";
        return std::nullopt;
    }
    replay.hitFeedback = hitFeedback.get<bool>();
    std::string inputError;
    auto input = Engine::InputRecording::FromJson(root.value("input", Json()), inputError);
    if (!input) {
        error = prefix + "damaged: " + inputError;
        return std::nullopt;
    }
    if (input->FrameCount() == 0) {
        error = prefix + "holds no frames to play";
        return std::nullopt;
    }
    replay.input = std::move(*input);
    return replay;
}
