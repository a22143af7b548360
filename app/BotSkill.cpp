#include "BotSkill.h"

std::optional<BotSkill> BotSkill::Named(const std::string& name) {
    // A new player is slow and often mixes up the colours; a practised one is quick and rarely does.
    if (name == "novice") return BotSkill{0.6f, 0.45f, 0.3f};
    if (name == "average") return BotSkill{0.35f, 0.25f, 0.12f};
    if (name == "expert") return BotSkill{0.15f, 0.1f, 0.03f};
    return std::nullopt;
}
