#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace Engine {

// The game's effects, by name: "cast", "impact_fire", "impact_water", "impact_leaf", "impact_stone",
// "impact_thunder", "explosion", "enemy_hit", "enemy_death", "player_hit", "coin", "button".
class BuiltInSounds {
public:
    static const SoundRecipe* Find(std::string_view name);
    static const std::vector<SoundRecipe>& All();
};

}  // namespace Engine
