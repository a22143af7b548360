/*
 * Gives static access to two separate coin balances, one per CoinsType. Additions and removals
 * meet in the private Add and Remove, while DescribeEnum supplies the type's names and numbers for
 * described fields.
 */
#pragma once

#include <cstdint>

#include "engine/core/FieldBuilder.h"

// The coin wallet: two balances kept in the stored settings.
class CoinsManager {
public:
    enum class CoinsType : int32_t { InLevelCoins = 0, StorageCoins = 1 };

    CoinsManager() = delete;

    static int32_t GetCoins(CoinsType coinsType);
    static void SetCoins(CoinsType coinsType, int32_t coinsValue);
    static void AddStorageCoins(int32_t coinsToAdd);
    static void RemoveStorageCoins(int32_t coinsToRemove);
    static void AddInLevelCoins(int32_t coinsToAdd);
    static void RemoveInLevelCoins(int32_t coinsToRemove);

private:
    static void Add(CoinsType coinsType, int32_t coinsToAdd);
    static void Remove(CoinsType coinsType, int32_t coinsToRemove);
};

// The names and numbers repeat the enum's, so a change to CoinsType has to be made here too.
inline Engine::EnumNames DescribeEnum(CoinsManager::CoinsType) {
    return {{"InLevelCoins", 0}, {"StorageCoins", 1}};
}
