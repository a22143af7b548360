#include "engine/ui/SpriteLibrary.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRecipes.h"

namespace Engine {

namespace {
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> cache;
    return cache;
}
}  // namespace

const Sprite* SpriteLibrary::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    const SpriteRecipes::Recipe* recipe = SpriteRecipes::Find(name);
    if (!recipe) {
        Log::Error("No sprite recipe named '" + std::string(name) + "'");
        return nullptr;
    }
    auto [it, added] = cache.emplace(std::string(name), std::make_unique<Sprite>(recipe->build()));
    return it->second.get();
}

bool SpriteLibrary::Has(std::string_view name) {
    return SpriteRecipes::Find(name) != nullptr;
}

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& recipe : SpriteRecipes::All()) names.push_back(recipe.name);
    return names;
}

}  // namespace Engine
