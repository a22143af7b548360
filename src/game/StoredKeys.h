/*
 * Declares the stored int32 settings of the player's progress and lists their addresses in one
 * array. Game code reads and writes a key through its constant, so name and default are stated
 * once, while a reset can walk the array without knowing the single keys. A new progress key needs
 * both a constant and an entry in Progress, whose size must grow with it.
 */
#pragma once

#include <array>

#include "src/game/StoredKey.h"

// Every key the game keeps between runs. The names are exact and case-sensitive.
namespace StoredKeys {

// The level selections default to 1, so a first run starts at level 1; the keys without a second
// argument read as 0 until they are written.
inline constexpr StoredKey SelectedLevel{"SelectedLevel", 1};
inline constexpr StoredKey SelectedVisualLevel{"SelectedVisualLevel", 1};
inline constexpr StoredKey LevelsAreCompleted{"LevelsAreCompleted"};
inline constexpr StoredKey CoinsStorageCoins{"CoinsStorageCoins"};
inline constexpr StoredKey CoinsInLevelCoins{"CoinsInLevelCoins"};
inline constexpr StoredKey LevelCoins{"LevelCoins"};
inline constexpr StoredKey MultipleCoins{"MultipleCoins"};
inline constexpr StoredKey MultipleCoinsText{"multipleCoinsText"};
inline constexpr StoredKey MultipleCoinsUnlock{"MultipleCoinsUnlock"};
inline constexpr StoredKey PlayerLife{"PlayerLife"};
inline constexpr StoredKey GlovesTextureNumber{"GlovesTextureNumber"};
inline constexpr StoredKey StonePower{"StonePower"};
inline constexpr StoredKey ThunderPower{"ThunderPower"};
inline constexpr StoredKey WaterPower{"WaterPower"};
inline constexpr StoredKey LeafPower{"LeafPower"};
inline constexpr StoredKey FirstEnemyDone{"1stEnemyDone"};
inline constexpr StoredKey BossLevelIndicatorPref{"BossLevelIndicatorPref"};

// The player's progress: every key above. Resetting the progress clears these and no others.
inline constexpr std::array<const StoredKey*, 17> Progress = {
    &SelectedLevel,         &SelectedVisualLevel, &LevelsAreCompleted,  &CoinsStorageCoins,
    &CoinsInLevelCoins,     &LevelCoins,          &MultipleCoins,       &MultipleCoinsText,
    &MultipleCoinsUnlock,   &PlayerLife,          &GlovesTextureNumber, &StonePower,
    &ThunderPower,          &WaterPower,          &LeafPower,           &FirstEnemyDone,
    &BossLevelIndicatorPref};

}  // namespace StoredKeys
