#pragma once

#include <cstdint>

#include "engine/core/FieldBuilder.h"

// How a level ends: Check and Win win only when no enemy is left, Failed always fails.
enum class GameStatus : int32_t { Check = 0, Win = 1, Failed = 2 };

inline Engine::EnumNames DescribeEnum(GameStatus) {
    return {{"Check", 0}, {"Win", 1}, {"Failed", 2}};
}
