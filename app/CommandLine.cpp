/*
 * Turns the argument list into a CommandLine or a single error text. Parse walks the arguments
 * once from left to right, fills in the result through small helpers that fetch and check values,
 * and stops at the first bad argument. Rules that span several flags are checked after the loop,
 * so the order in which flags are typed does not matter to them. Whether the output files can be
 * placed where asked is a separate question, which Parse leaves to OutputFileProblem. In these
 * checks an empty text means that nothing is wrong.
 */
#include "CommandLine.h"

#include <charconv>
#include <filesystem>

#include "BotSkill.h"

namespace {

// The whole text must be a number: from_chars skips no leading spaces and stops at the first
// character that does not fit, so "12x" fails the end check and an empty text fails with an error
// code. When only the range check fails, out has already been overwritten, so callers may use it
// only after true.
bool ParseNumber(const std::string& text, long long min, long long max, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

// Flags that make sense alone but not together.
std::string CheckCombination(const CommandLine& line, bool levelsGiven) {
    // Rules are tried in order and the first one broken gives the message. levelsGiven comes in
    // separately because the default count can also be typed: --levels 6 without --autoplay is
    // refused all the same.
    if (levelsGiven && !line.autoplay) return "--levels only goes with --autoplay";
    if (line.loseFirstLife && !line.autoplay) return "--lose-first-life only goes with --autoplay";
    if (!line.botSkill.empty() && !line.autoplay) return "--bot-skill only goes with --autoplay";
    if (line.validate && (line.autoplay || !line.screenshot.empty())) {
        return "--validate checks the content and exits; it goes with neither --autoplay nor --screenshot";
    }
    if (line.headless && !line.screenshot.empty()) {
        return "--screenshot needs a surface to draw on; leave out --headless";
    }
    if (line.headless && line.inspector) return "--inspector needs a window; leave out --headless";
    if (!line.replay.empty()) {
        if (!line.record.empty()) return "--record and --replay do not go together";
        // Options outside this list, such as --mute or --size, pass this check together with
        // --replay.
        if (line.autoplay || levelsGiven || line.level || line.seed || line.resetProgress || line.frames) {
            return "--replay plays the recorded run as it was; leave out --autoplay, --levels, --level, "
                   "--seed, "
                   "--reset-progress and --frames";
        }
        if (line.dataDir.empty()) {
            return "--replay needs --data-dir DIR: it starts from the recorded progress, which must not "
                   "replace "
                   "yours";
        }
    }
    return "";
}

// The largest side: a 4K phone's long side fits; beyond it the off-screen frame and its passes would need
// gigabytes.
constexpr long long MaxSide = 4096;

// "WxH" with both sides from 64 to MaxSide pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first lowercase x: "1080x2340" gives 1080 and 2340. "1080X2340" has no split
    // point, and "100x200x300" leaves "200x300" as the second side, which is not a number.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), 64, MaxSide, w) || !ParseNumber(text.substr(x + 1), 64, MaxSide, h))
        return false;
    // Written only once both sides have passed, so a failed parse leaves the caller's width and
    // height alone.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// An empty name stands for a flag that was not given and is no problem. The is_directory calls
// take an error code, so a failed lookup counts as "not a folder" instead of throwing.
std::string OutputFileProblem(const std::string& flag, const std::string& file) {
    if (file.empty()) return {};
    std::error_code error;
    const std::filesystem::path path(file);
    if (std::filesystem::is_directory(path, error))
        return flag + " " + file + " is a folder, not a file name";
    // A bare name such as "run.png" has no parent path; the current folder is checked for it, as
    // an empty path would not count as a folder.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, error))
        return flag + " " + file + ": there is no folder " + folder.string();
    return {};
}

}  // namespace

std::string CommandLine::OutputFileProblem() const {
    // The leading :: is needed: inside the member function the plain name would find the member
    // itself, which takes no arguments. The screenshot's path is looked at only when the record's
    // has no problem.
    std::string problem = ::OutputFileProblem("--record", record);
    return problem.empty() ? ::OutputFileProblem("--screenshot", screenshot) : problem;
}

// The adjacent literals join into one static string, so the pointer stays valid for the whole run
// and nobody frees it.
const char* CommandLine::Usage() {
    return "usage: quellmark [options]\n"
           "  --help              show this help\n"
           "  --headless          run without a window or sound\n"
           "  --autoplay          let the bot play through taps and screen buttons\n"
           "  --levels N          levels the bot plays (default 6; with --autoplay)\n"
           "  --lose-first-life   the bot dies once in each level and revives (with --autoplay)\n"
           "  --bot-skill S       novice, average or expert: the bot reacts, aims and picks\n"
           "                      powers like such a player (with --autoplay)\n"
           "  --level ID          start at the level with this id\n"
           "  --data-dir DIR      keep saved progress and records in DIR\n"
           "  --reset-progress    clear the saved progress before starting\n"
           "  --seed N            seed the random numbers\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write a PNG of the last frame (with --frames, each frame is 1/60 s)\n"
           "  --log               print the log to the terminal\n"
           "  --quality Q         low, medium or high instead of the device's rating, kept for\n"
           "                      later runs; auto goes back to the rating\n"
           "  --size WxH          window (or off-screen surface) size in pixels, e.g. 1080x2340\n"
           "  --scene NAME        start in this scene of the build list (e.g. ThrowingRange)\n"
           "  --diagnostics       show the device and frame-rate overlay (F3 toggles it)\n"
           "  --stats             print peak memory, heap, GL data, render targets at exit\n"
           "  --record FILE       write the run's seed, options and input to FILE\n"
           "  --replay FILE       play the run recorded in FILE (with --data-dir)\n"
           "  --inspector         open the developers' inspector (F2 shows and hides it)\n"
           "  --mute              no sound effects or music this run (stored choices stay)\n"

           "  --validate          check every scene, template and level; print one line per\n"
           "                      problem and exit 1 if there is any\n";
}

// Reading starts at index 0, so args must not include the program's name, which would be refused
// as an unknown option. When a flag with a value is repeated, the last value wins.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    bool levelsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves i onto the value so that the loop does not read it as a flag next; flag stays
        // bound to the option, so later messages still name it. A following argument that starts
        // with two dashes is not taken: "--record --mute" reports that --record needs a value. A
        // single dash gets through, so "--seed -5" fails later, in the range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // A whole number in [min, max]; `what` tells the user what the number counts.
        auto number = [&](long long min, long long max, const char* what, long long& out) {
            std::string text;
            if (!value(text)) return false;
            if (ParseNumber(text, min, max, out)) return true;
            error = flag + " needs " + what + ", not '" + text + "'";
            return false;
        };
        // An empty name would quietly mean the flag was not given.
        auto name = [&](const char* what, std::string& out) {
            if (!value(out)) return false;
            if (!out.empty()) return true;
            error = flag + " needs " + what + ", not an empty text";
            return false;
        };
        // Wide enough for the largest seed, which a 32-bit int could not hold. Each range given to
        // number fits the target type, so the casts below keep the value.
        long long n = 0;
        // Help only sets a field and parsing goes on, so "--help --frames 0" still ends in the
        // error about frames.
        if (flag == "--help" || flag == "-h") {
            line.help = true;
        } else if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--autoplay") {
            line.autoplay = true;
        } else if (flag == "--reset-progress") {
            line.resetProgress = true;
        } else if (flag == "--log") {
            line.log = true;
        } else if (flag == "--mute") {
            line.mute = true;
        } else if (flag == "--lose-first-life") {
            line.loseFirstLife = true;
        } else if (flag == "--stats") {
            line.stats = true;
        } else if (flag == "--inspector") {
            line.inspector = true;
        } else if (flag == "--levels") {
            if (!number(1, 100000, "a whole number of levels from 1 to 100000", n)) return std::nullopt;
            line.levels = static_cast<int>(n);
            levelsGiven = true;
        } else if (flag == "--level") {
            if (!number(1, 2147483647LL, "a level id of 1 or more", n)) return std::nullopt;
            line.level = static_cast<int>(n);
        } else if (flag == "--frames") {
            if (!number(1, 100000000, "a whole number of frames above 0", n)) return std::nullopt;
            line.frames = static_cast<int>(n);
        } else if (flag == "--seed") {
            if (!number(0, 4294967295LL, "a whole number from 0 to 4294967295", n)) return std::nullopt;
            line.seed = static_cast<unsigned>(n);
        } else if (flag == "--data-dir") {
            if (!name("a folder name", line.dataDir)) return std::nullopt;
        } else if (flag == "--screenshot") {
            if (!name("a file name", line.screenshot)) return std::nullopt;
        } else if (flag == "--quality") {
            // Fetched with value rather than name: an empty text fails the comparison below and
            // gets the message that lists the choices. The match is exact, so "High" is refused.
            if (!value(line.quality)) return std::nullopt;
            if (line.quality != "low" && line.quality != "medium" && line.quality != "high" &&
                line.quality != "auto") {
                error = "--quality needs low, medium, high or auto, not '" + line.quality + "'";
                return std::nullopt;
            }
        } else if (flag == "--size") {
            std::string text;
            if (!value(text)) return std::nullopt;
            int w = 0, h = 0;
            if (!ParseSize(text, w, h)) {
                error = "--size needs WIDTHxHEIGHT with sides from 64 to " + std::to_string(MaxSide) +
                        " pixels, not '" + text + "'";
                return std::nullopt;
            }
            line.width = w;
            line.height = h;
        } else if (flag == "--scene") {
            if (!name("a scene name", line.scene)) return std::nullopt;
        } else if (flag == "--diagnostics") {
            line.diagnostics = true;
        } else if (flag == "--record") {
            if (!name("a file name", line.record)) return std::nullopt;
        } else if (flag == "--replay") {
            if (!name("a file name", line.replay)) return std::nullopt;
        } else if (flag == "--bot-skill") {
            if (!value(line.botSkill)) return std::nullopt;
            // The lookup serves only as a check here; the line keeps the name as text, not the
            // skill's numbers.
            if (!BotSkill::Named(line.botSkill)) {
                error = "--bot-skill needs novice, average or expert, not '" + line.botSkill + "'";
                return std::nullopt;
            }
        } else if (flag == "--validate") {
            line.validate = true;
        } else {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
    }
    // On success this also empties error, so no text the caller left in it remains.
    error = CheckCombination(line, levelsGiven);
    if (!error.empty()) return std::nullopt;
    return line;
}
