/*
 * Fills a ReplayFile in two steps. The constructor takes what holds at the start: options, seed,
 * screen, settings and start files. Save adds what is known only at the end, the final settings,
 * the input and the checks, then writes it all.
 */
#include "RunRecorder.h"

#include <fstream>
#include <sstream>

#include "engine/core/DataFolder.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "src/game/HitFeedback.h"

using namespace Engine;

RunRecorder::RunRecorder(World& world, std::vector<std::string> options, uint32_t seed)
    : _recorder(world), _checks(world.GetSystem<StateChecks>()) {
    _file.build = ReplayFile::ThisBuild();
    _file.options = std::move(options);
    _file.seed = seed;
    _file.screenWidth = Screen::Width();
    _file.screenHeight = Screen::Height();
    _file.hitFeedback = HitFeedback::Active();
    // Copied, so that changes to the store during play do not alter the recorded start.
    _file.startSettings = ReplayFile::Settings(Storage::Values().begin(), Storage::Values().end());
    for (const std::string& name : ReplayFile::StartFileNames()) {
        std::ifstream in(DataFolder::Path() / name);
        if (!in) {
            // A file that cannot be opened is kept apart from an empty one, and a replay then
            // removes it.
            _file.startFiles[name] = std::nullopt;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        _file.startFiles[name] = text.str();
    }
}

bool RunRecorder::Save(const std::filesystem::path& file, std::string& error) {
    _file.endSettings = ReplayFile::Settings(Storage::Values().begin(), Storage::Values().end());
    _file.input = _recorder.Recording();
    _file.checks = _checks.Taken();
    return _file.Save(file, error);
}
