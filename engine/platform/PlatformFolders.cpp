#include "engine/platform/PlatformFolders.h"

#include <SDL.h>

#include <memory>

#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlContentSource.h"

namespace Engine {

namespace {

#ifdef __ANDROID__
// Asset paths are relative to the package's assets folder, which holds the content folder's files.
std::filesystem::path ContentRoot(const char*, const std::filesystem::path&) {
    return {};
}

void UsePreferencePath() {
    char* path = SDL_GetPrefPath("Quellmark", "quellmark");
    if (!path) {
        Log::Error(std::string("data folder: no preference path: ") + SDL_GetError());
        return;
    }
    DataFolder::SetPlatformDefault(path);
    SDL_free(path);
}
#else
std::filesystem::path ContentRoot(const char* argv0, const std::filesystem::path& sourceContent) {
    // Next to the program first (an installed build), then the source tree it was built from.
    std::error_code error;
    std::filesystem::path beside = std::filesystem::absolute(argv0, error).parent_path() / "content";
    if (!error && std::filesystem::exists(beside / "quellmark" / "scenes.json", error)) return beside;
    return sourceContent;
}

void UsePreferencePath() {}
#endif

}  // namespace

void PlatformFolders::Install(const char* argv0, const std::filesystem::path& sourceContent) {
    ContentFolder::SetSource(std::make_unique<SdlContentSource>());
    ContentFolder::Set(ContentRoot(argv0, sourceContent));
    UsePreferencePath();
}

}  // namespace Engine
