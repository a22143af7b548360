#pragma once

#include <optional>
#include <string>

// How a player of some skill plays, for the autoplay bot: the time to react to a new enemy, how far a
// throw lands beside the body aimed at, and how often the wrong colour is picked. The default is the
// steady bot of the tests: no delay, no error, no mistake.
struct BotSkill {
    float reactionSeconds = 0;
    float aimErrorMeters = 0;
    float wrongPowerChance = 0;

    // "novice", "average" or "expert"; empty for any other name.
    static std::optional<BotSkill> Named(const std::string& name);
};
