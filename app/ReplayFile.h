#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "StateChecks.h"
#include "engine/input/InputRecording.h"

// Everything a run needs to be played again exactly: the build and the options it ran with, its seed
// and screen, what the data folder held when play began, every frame's time and input, and the stored
// settings it ended with (so that a replay can tell whether it came out the same).
struct ReplayFile {
    // Raised whenever the layout changes; older files are refused.
    static constexpr int FormatVersion = 1;

    using Settings = std::map<std::string, int32_t, std::less<>>;

    std::string build;
    std::vector<std::string> options;
    uint32_t seed = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    // Whether the recorded run hit-stopped on hits (it does when it draws).
    bool hitFeedback = false;
    Settings startSettings;
    // Data-folder files the game reads at start, by name; empty when the file was absent.
    std::map<std::string, std::optional<std::string>> startFiles;
    Settings endSettings;
    std::vector<StateChecks::Check> checks;
    Engine::InputRecording input;

    // The build this program is, as written into recordings.
    static const char* ThisBuild();
    // The data-folder files that shape play from the start (the SDK stand-ins' settings); a recording
    // may carry no others.
    static const std::vector<std::string>& StartFileNames();

    bool Save(const std::filesystem::path& file, std::string& error) const;
    // Refuses a file that cannot be read, is not a recording, or comes from another build or format.
    static std::optional<ReplayFile> Load(const std::filesystem::path& file, std::string& error);
};
