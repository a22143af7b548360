#pragma once

#include <optional>
#include <string>
#include <vector>

// The program's flags. Parse reports a bad flag, a bad value or flags that do not go together as an
// error text (exit status 2).
struct CommandLine {
    static constexpr int DefaultAutoplayLevels = 6;

    bool help = false;
    bool headless = false;
    bool autoplay = false;
    bool resetProgress = false;
    bool log = false;
    // Open the developers' inspector from the first frame (F2 toggles it in a window).
    bool inspector = false;
    // Levels the bot plays; only with --autoplay.
    int levels = DefaultAutoplayLevels;
    // The level id to start at: stored as the level to play before the game scene starts.
    std::optional<int> level;
    std::optional<int> frames;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string screenshot;
    // Write the run's seed, options and input to this file.
    std::string record;
    // Play the run recorded in this file.
    std::string replay;

    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
