#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace Engine {

// How each of the interface's pictures is drawn: signed-distance shapes painted at load time.
class SpriteRecipes {
public:
    struct Recipe {
        std::string name;
        std::function<Sprite()> build;
    };

    static const std::vector<Recipe>& All();
    static const Recipe* Find(std::string_view name);
};

}  // namespace Engine
