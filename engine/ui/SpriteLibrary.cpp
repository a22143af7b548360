/*
 * Finds sprites by name and keeps them in one cache for the whole process. Load picks a built-in
 * recipe if there is one of that name, else a recipe file, and stores the result; Get adds the
 * logging. File recipes pass through PaintRecipe, which follows a single "extends" to another
 * file. What is cached is a Sprite whose pixels may still wait to be painted.
 */
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/AssetLoader.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/ui/SdfPainter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRecipe.h"
#include "engine/ui/internal/BuiltInSprites.h"

namespace Engine {

namespace {

// Nothing here removes an entry, so the raw pointers handed out by Load stay valid while the cache
// lives.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    return cache;
}

std::string RecipePath(std::string_view name) {
    return "sprites/" + std::string(name) + ".json";
}

// The cache's key of a recipe file: where it is, normalised once per place, since a picture is looked
// up each time a widget shows it.
const std::string& RecipeKey(std::string_view name) {
    // Keyed by the resolved path, not the name, so the same name under another content folder gets
    // its own entry. Map nodes do not move, which lets the function return a reference into the
    // map.
    static std::map<std::string, std::string, std::less<>> normalised;
    const std::filesystem::path resolved = ContentFolder::Resolve(RecipePath(name));
    auto it = normalised.find(resolved.native());
    if (it == normalised.end()) {
        it = normalised.emplace(resolved.native(), resolved.lexically_normal().string()).first;
    }
    return it->second;
}

// A recipe may draw as another does, in colours of its own: {"extends": "gloves", "palette": {...}}.
std::shared_ptr<Sprite> PaintRecipe(const std::string& name, const FieldNode& node, std::string& error) {
    if (!node.IsObject() || !node.Has("extends"))
        return SpriteRecipe::Paint(name, node, FieldNode(nullptr), error);
    if (!node.Member("extends").IsString()) {
        error = "extends must name a sprite";
        return nullptr;
    }
    FieldNode palette = node.Has("palette") ? node.Member("palette") : FieldNode(nullptr);
    return AssetLoader::Read<Sprite>(
        RecipePath(node.Member("extends").String()),
        [&](const FieldNode& base, RefResolver&, std::string& inner) -> std::shared_ptr<Sprite> {
            // One step is the limit, so two recipes that extend each other cannot send the loader
            // round in circles.
            if (base.IsObject() && base.Has("extends")) {
                inner = "extends a recipe that extends another";
                return nullptr;
            }
            // Size, border and layers come from the base; the sprite keeps the extending recipe's
            // name, and `palette` overrides the base's entries name by name.
            return SpriteRecipe::Paint(name, base, palette, inner);
        },
        error);
}

}  // namespace

const Sprite* SpriteLibrary::Load(std::string_view name, std::string& error) {
    // A built-in recipe wins over a file of the same name.
    const BuiltInSprites::Recipe* builtIn = BuiltInSprites::Find(name);
    // Files are kept by where they are: tests read pictures from folders of their own.
    const std::string key = builtIn ? std::string(name) : RecipeKey(name);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    if (!builtIn && !Has(name)) {
        error = "no sprite recipe named '" + std::string(name) + "' (" + RecipePath(name) + ")";
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite;
    if (builtIn) {
        // Just the pointer is captured, so the built-in recipe must still exist when the pixels
        // are first asked for.
        sprite = std::make_shared<Sprite>(builtIn->name, builtIn->width, builtIn->height, builtIn->border,
                                          [builtIn] {
                                              SdfPainter painter(builtIn->width, builtIn->height);
                                              builtIn->paint(painter);
                                              return painter.Finish();
                                          });
    } else {
        std::string picture(name);
        sprite = AssetLoader::Read<Sprite>(
            RecipePath(name),
            [&](const FieldNode& node, RefResolver&, std::string& inner) {
                return PaintRecipe(picture, node, inner);
            },
            error);
    }
    // A failure is not cached, so the next call tries the file again.
    if (!sprite) return nullptr;
    return cache.emplace(key, std::move(sprite)).first->second.get();
}

const Sprite* SpriteLibrary::Get(std::string_view name) {
    std::string error;
    const Sprite* sprite = Load(name, error);
    if (!sprite) Log::Error("Sprite '" + std::string(name) + "': " + error);
    return sprite;
}

bool SpriteLibrary::Has(std::string_view name) {
    // True says that a recipe exists, not that it can be read.
    return BuiltInSprites::Find(name) ||
           std::filesystem::is_regular_file(ContentFolder::Resolve(RecipePath(name)));
}

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& recipe : BuiltInSprites::All()) names.push_back(recipe.name);
    std::vector<std::string> files;
    std::error_code error;
    // With the error code, a missing folder yields no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder::Resolve("sprites"), error)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path().stem().string());
    }
    std::sort(files.begin(), files.end());
    names.insert(names.end(), files.begin(), files.end());
    return names;
}

}  // namespace Engine
