#include "engine/platform/SdlContentSource.h"

#include <SDL.h>

namespace Engine {

std::optional<std::string> SdlContentSource::Read(const std::string& path, std::string& error) const {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        error = SDL_GetError();
        return std::nullopt;
    }
    std::string bytes;
    // The size is a hint only: compressed package assets may not know theirs.
    Sint64 size = SDL_RWsize(file);
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    char chunk[16384];
    size_t got = 0;
    while ((got = SDL_RWread(file, chunk, 1, sizeof chunk)) > 0) bytes.append(chunk, got);
    SDL_RWclose(file);
    if (size > 0 && bytes.size() != static_cast<size_t>(size)) {
        error = "read " + std::to_string(bytes.size()) + " of " + std::to_string(size) + " bytes";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace Engine
