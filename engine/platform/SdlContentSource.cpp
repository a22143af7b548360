/*
 * Reads a whole file into memory through SDL, returning an empty string on success and otherwise
 * the reason it failed.
 */
#include "engine/platform/SdlContentSource.h"

#include <SDL.h>

namespace Engine {

std::string SdlContentSource::Read(const std::string& path, size_t maxBytes, std::string& bytes) const {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return std::string("cannot be read: ") + SDL_GetError();
    bytes.clear();
    // The size is a hint only: compressed package assets may not know theirs.
    Sint64 size = SDL_RWsize(file);
    if (size > 0 && static_cast<size_t>(size) > maxBytes) {
        SDL_RWclose(file);
        return "larger than " + std::to_string(maxBytes) + " bytes";
    }
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    char chunk[16384];
    size_t got = 0;
    while ((got = SDL_RWread(file, chunk, 1, sizeof chunk)) > 0) {
        bytes.append(chunk, got);
        // Checked after each chunk, so a file of unknown size overshoots the limit by at most one
        // chunk; exactly maxBytes still passes.
        if (bytes.size() > maxBytes) {
            SDL_RWclose(file);
            return "larger than " + std::to_string(maxBytes) + " bytes";
        }
    }
    SDL_RWclose(file);
    // SDL_RWread returns 0 both at the end and on an error, so a short count is what reveals a
    // broken read.
    if (size > 0 && bytes.size() != static_cast<size_t>(size))
        return "cannot be read: got " + std::to_string(bytes.size()) + " of " + std::to_string(size) + " bytes";
    return {};
}

}  // namespace Engine
