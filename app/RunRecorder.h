#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ReplayFile.h"
#include "engine/input/InputRecorder.h"

namespace Engine {
class World;
}

// Records the run for --record. Made once the options have done their work on the data folder and the
// screen is open, just before the first frame; saved when the run ends.
class RunRecorder {
public:
    RunRecorder(Engine::World& world, std::vector<std::string> options, uint32_t seed);

    // Adds the stored settings the run ended with and writes the file.
    bool Save(const std::filesystem::path& file, std::string& error);

private:
    ReplayFile _file;
    Engine::InputRecorder _recorder;
    const StateChecks& _checks;
};
