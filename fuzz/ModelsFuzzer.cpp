// libFuzzer target over the model reader: glTF binaries as they would arrive from a damaged or hostile
// content folder, read whole and by node. The first byte picks which; the rest is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/render/ModelFile.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("qm-fuzz-models-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        Engine::ContentFolder::Set(path);
        Engine::Log::SetEnabled(false);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::ofstream(Folder() / "model.glb", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
    std::string error;
    Engine::ModelFile::Load("model.glb", data[0] % 2 ? "Head" : "", error);
    return 0;
}
