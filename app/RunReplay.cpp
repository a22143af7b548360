/*
 * Puts the recorded start back in place, feeds the recorded frames to the world and compares the
 * outcome. Begin creates the player that supplies each frame's time, and hands the recorded checks
 * to the world's StateChecks. It must run before RunHeadless, which uses the player without
 * testing it. Finish then turns the result into an exit status.
 */
#include "RunReplay.h"

#include <fstream>
#include <ostream>

#include "CommandLine.h"
#include "engine/core/DataFolder.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/storage/Storage.h"
#include "src/game/HitFeedback.h"

using namespace Engine;

bool RunReplay::PrepareDataFolder(std::string& error) const {
    std::error_code failed;
    std::filesystem::create_directories(DataFolder::Path(), failed);
    for (const auto& [name, text] : _file.startFiles) {
        const auto path = DataFolder::Path() / name;
        // A link in the folder goes, rather than the file it points to being written over.
        std::filesystem::remove(path, failed);
        // Removing a file that is not there is no error and clears the code, so only a real
        // failure skips the write. Without a text the file was absent in the recorded run, and
        // removing it is all there is to do.
        if (text && !failed) {
            std::ofstream out(path, std::ios::trunc);
            out << *text;
            out.close();
            if (!out) failed = std::make_error_code(std::errc::io_error);
        }
        if (failed) {
            error = "cannot prepare " + path.string() + " for the replay: " + failed.message();
            return false;
        }
    }
    return true;
}

bool RunReplay::RecordedAutoplay() const {
    std::string error;
    auto recorded = CommandLine::Parse(_file.options, error);
    return recorded && recorded->autoplay;
}

void RunReplay::RestoreSettings() const {
    // Cleared first, or keys missing from the recording would survive into the replay.
    Storage::DeleteAll();
    for (const auto& [key, value] : _file.startSettings) Storage::SetInt(key, value);
}

void RunReplay::Begin(World& world) {
    _player = std::make_unique<InputPlayer>(world, _file.input);
    _checks = &world.GetSystem<StateChecks>();
    _checks->Expect(_file.checks);
    HitFeedback::SetActive(_file.hitFeedback);
}

void RunReplay::RunHeadless(World& world) {
    while (!_player->Finished() && !Application::QuitRequested()) world.Step(_player->NextFrameSeconds());
}

int RunReplay::Finish(std::ostream& out) {
    // Read before the player is destroyed. Without a call to Begin there is no player, which
    // counts as not played.
    const bool played = _player && _player->Finished();
    _player.reset();
    if (!played) {
        out << "replay: stopped before the recording's " << _file.input.FrameCount()
            << " frames were played\n";
        return 1;
    }
    const auto& now = Storage::Values();
    int differences = 0;
    auto report = [&](const std::string& key, const std::string& is, const std::string& was) {
        if (differences++ == 0) out << "replay: the stored settings differ from the recording:\n";
        out << "  " << key << " is " << is << ", recorded " << was << '\n';
    };
    // Two passes are needed. With a=1, b=2 recorded and a=1, b=3, c=4 stored now, this one reports
    // b and the next one c.
    for (const auto& [key, value] : _file.endSettings) {
        auto found = now.find(key);
        if (found == now.end()) {
            report(key, "absent", std::to_string(value));
        } else if (found->second != value) {
            report(key, std::to_string(found->second), std::to_string(value));
        }
    }
    for (const auto& [key, value] : now) {
        if (!_file.endSettings.contains(key)) report(key, std::to_string(value), "absent");
    }
    // Tested after the settings are compared, so a run that strayed still lists its differences.
    if (std::optional<size_t> strayed = _checks->StrayedAt()) {
        out << "replay: the game strayed from the recording by the end of frame " << *strayed << '\n';
        return 1;
    }
    if (differences > 0) return 1;
    out << "replay: " << _file.input.FrameCount()
        << " frames played; the stored settings match the recording\n";
    return 0;
}
