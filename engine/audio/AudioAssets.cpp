/*
 * Turns a sound name or recipe path into a clip by parsing the recipe and preparing its synthesis,
 * and lets component fields be read the same way.
 */
#include "engine/audio/AudioAssets.h"

#include "engine/audio/SoundRecipe.h"
#include "engine/core/AssetLoader.h"
#include "engine/core/World.h"

namespace Engine {

AudioClipPtr AudioAssets::Clip(const std::string& nameOrPath, std::string& error) {
    // Only the ending decides: "ui/click" becomes "sounds/ui/click.json".
    std::string path = nameOrPath.ends_with(".json") ? nameOrPath : "sounds/" + nameOrPath + ".json";
    return AssetLoader::Load<AudioClip>(
        path,
        [&](const FieldNode& node, RefResolver&, std::string& inner) -> std::shared_ptr<AudioClip> {
            SoundRecipe recipe;
            if (!SoundRecipe::FromDescription(node, recipe, inner)) return nullptr;
            // A recipe without a name takes the text it was asked for by, so "coin" rather than
            // "sounds/coin.json".
            if (recipe.name.empty()) recipe.name = nameOrPath;
            std::shared_ptr<AudioClip> clip = recipe.Synthesize();
            // Made now when a device will play it, so that its first play does not wait for it.
            if (World::Exists() && World::Current().Config().audio == AudioBackend::Mixer) clip->Samples();
            return clip;
        },
        error);
}

// Null clears the field and counts as success.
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
