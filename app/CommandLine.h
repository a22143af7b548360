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
    // The bot lets the player die once in each level, so that the revive is played; only with --autoplay.
    bool loseFirstLife = false;
    // Print the run's memory figures at exit.
    bool stats = false;
    // Open the developers' inspector from the first frame (F2 toggles it in a window).
    bool inspector = false;
    // "novice", "average" or "expert" paces the bot like such a player; empty for the steady bot. Only with
    // --autoplay.
    std::string botSkill;
    // Levels the bot plays; only with --autoplay.
    int levels = DefaultAutoplayLevels;
    // The level id to start at: stored as the level to play before the game scene starts.
    std::optional<int> level;
    std::optional<int> frames;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string screenshot;
    // "low", "medium" or "high" overrides the device's rating for this and later runs; "auto" goes back to
    // it.
    std::string quality;
    // Window and off-screen surface size in pixels.
    std::optional<int> width;
    std::optional<int> height;
    // A scene of the build list to start in instead of the start-up scene.
    std::string scene;
    bool diagnostics = false;
    // Write the run's seed, options and input to this file.
    std::string record;
    // Play the run recorded in this file.
    std::string replay;
    // No sound effects or music this run; the player's stored choices stay as they are.
    bool mute = false;
    // Check the content, print its problems and exit (1 when there are any).
    bool validate = false;

    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    // Empty when the files written as the run ends (--record, --screenshot) have a folder to go in;
    // otherwise what is wrong, told before the run rather than after it.
    std::string OutputFileProblem() const;
    static const char* Usage();
};
