// libFuzzer target over the readers of outside text: scene files, templates (read, instanced, destroyed)
// and the ad network's settings. The first byte picks the reader; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "sdk/adnetwork/AdNetworkSettings.h"
#include "tests/engine/core/FieldProbe.h"

namespace {

// The static's initialiser runs once per process, so the folder, the silenced log and the two
// registered component types serve every later input. The process id in the name keeps parallel
// fuzzers from overwriting each other's files.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("qm-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        Engine::ContentFolder::Set(path);
        Engine::Log::SetEnabled(false);
        Engine::ComponentRegistry::Register<Recorder>("Recorder");
        Engine::ComponentRegistry::Register<FieldProbe>("FieldProbe");
        return path;
    }();
    return folder;
}

void ReadScene(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the whole text is written
    // before Read opens the file.
    std::ofstream(Folder() / "scene.json", std::ios::binary | std::ios::trunc) << text;
    Engine::World world;
    std::vector<Engine::GameObject*> roots;
    // An empty result means success; only then are the roots made live and stepped for one frame.
    if (Engine::SceneFile::Read(world, "scene.json", roots).empty()) {
        for (Engine::GameObject* root : roots) world.MakeLive(*root);
        world.Step(1.0f / 60.0f);
    }
}

void ReadTemplate(const std::string& text) {
    std::ofstream(Folder() / "template.json", std::ios::binary | std::ios::trunc) << text;
    Engine::World world;
    std::string error;
    // A null model ends the run here. Otherwise the copy lives through one step before it is
    // destroyed, so destruction is exercised on an object that has been in a running frame.
    if (Engine::GameObject* model = world.Templates().Get("template.json", error)) {
        Engine::GameObject* copy = world.Instantiate(*model);
        world.Step(1.0f / 60.0f);
        world.DestroyImmediate(copy);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Guards both the read of data[0] and the size - 1 below, which would wrap around at zero.
    if (size == 0) return 0;
    // Called for its side effects: the settings branch never asks for the folder but still needs
    // the log silenced.
    Folder();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // For example 3 gives 0 and reads a scene, 4 gives 1 and reads a template, 5 gives 2 and
    // parses settings.
    switch (data[0] % 3) {
        case 0:
            ReadScene(text);
            break;
        case 1:
            ReadTemplate(text);
            break;
        default: {
            LocalAds::AdNetworkSettings settings;
            LocalAds::AdNetworkSettings::Parse(text, settings);
        }
    }
    return 0;
}
