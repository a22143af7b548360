/*
 * Loads animator controllers and clips from JSON content files and shares each parsed result. Both
 * public functions go through one template, which looks in a cache by resolved path and otherwise
 * reads, parses and converts the file, reporting failure through `error`.
 */
#include "engine/animation/AnimationAssets.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/ContentFolder.h"

namespace Engine {

namespace {

template <class T>
std::shared_ptr<const T> LoadCached(const std::string& path, std::string& error) {
    // One map per T, so a controller and a clip never meet under the same key.
    static std::map<std::string, std::shared_ptr<const T>> cache;
    std::string key = ContentFolder::Resolve(path).lexically_normal().string();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const std::optional<std::string> text = ContentFolder::Read(path, error);
    if (!text) return nullptr;
    // Parsing without exceptions: bad text gives a discarded value, tested next.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        error = path + ": not valid JSON";
        return nullptr;
    }
    std::string inner;
    std::shared_ptr<const T> loaded = T::FromJson(json, inner);
    if (!loaded) {
        error = path + ": " + inner;
        return nullptr;
    }
    // Only a success is kept, so a file that failed is read again on the next call.
    cache[key] = loaded;
    return loaded;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimationAssets::Controller(const std::string& path,
                                                                      std::string& error) {
    return LoadCached<AnimatorController>(path, error);
}

std::shared_ptr<const AnimationClip> AnimationAssets::Clip(const std::string& path, std::string& error) {
    return LoadCached<AnimationClip>(path, error);
}

}  // namespace Engine
