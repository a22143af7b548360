#include "engine/audio/AudioAssets.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/audio/BuiltInSounds.h"
#include "engine/core/ContentFolder.h"

namespace Engine {

namespace {

bool ReadRecipeFile(const std::string& path, SoundRecipe& recipe, std::string& error) {
    const std::optional<std::string> text = ContentFolder::Read(path, error);
    if (!text) return false;
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        error = path + ": not valid JSON";
        return false;
    }
    std::string inner;
    if (!SoundRecipe::FromJson(json, recipe, inner)) {
        error = path + ": " + inner;
        return false;
    }
    return true;
}

}  // namespace

AudioClipPtr AudioAssets::Clip(const std::string& nameOrPath, std::string& error) {
    static std::map<std::string, AudioClipPtr> cache;
    bool isFile = nameOrPath.ends_with(".json");
    std::string key = isFile ? ContentFolder::Resolve(nameOrPath).lexically_normal().string() : nameOrPath;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    SoundRecipe recipe;
    if (isFile) {
        if (!ReadRecipeFile(nameOrPath, recipe, error)) return nullptr;
        if (recipe.name.empty()) recipe.name = nameOrPath;
    } else if (const SoundRecipe* builtIn = BuiltInSounds::Find(nameOrPath)) {
        recipe = *builtIn;
    } else {
        error = "no sound named '" + nameOrPath + "'";
        return nullptr;
    }
    AudioClipPtr clip = recipe.Synthesize();
    cache[key] = clip;
    return clip;
}

std::string FieldTraits<AudioClipPtr>::Read(const FieldNode& n, AudioClipPtr& out, RefResolver&) {
    if (n.IsNull()) {
        out.reset();
        return {};
    }
    if (!n.IsString()) return "expected a sound name or the path of a recipe file";
    std::string error;
    out = AudioAssets::Clip(n.String(), error);
    return error;
}

}  // namespace Engine
