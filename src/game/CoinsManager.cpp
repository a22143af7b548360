/*
 * Reads and writes the two coin balances straight through their stored keys, with no copy held
 * here. The named add and remove calls go through Add and Remove, which compute in 64 bits and
 * clamp; SetCoins writes the value it is given unchanged.
 */
#include "src/game/CoinsManager.h"

#include <algorithm>
#include <limits>

#include "src/game/StoredKeys.h"

namespace {

const StoredKey& KeyOf(CoinsManager::CoinsType coinsType) {
    return coinsType == CoinsManager::CoinsType::StorageCoins ? StoredKeys::CoinsStorageCoins
                                                              : StoredKeys::CoinsInLevelCoins;
}

// A balance stays within int32: a huge award saturates instead of wrapping to a negative wallet.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t CoinsManager::GetCoins(CoinsType coinsType) {
    return KeyOf(coinsType).Get();
}

void CoinsManager::SetCoins(CoinsType coinsType, int32_t coinsValue) {
    KeyOf(coinsType).Set(coinsValue);
}

void CoinsManager::AddStorageCoins(int32_t coinsToAdd) {
    Add(CoinsType::StorageCoins, coinsToAdd);
}

void CoinsManager::RemoveStorageCoins(int32_t coinsToRemove) {
    Remove(CoinsType::StorageCoins, coinsToRemove);
}

void CoinsManager::AddInLevelCoins(int32_t coinsToAdd) {
    Add(CoinsType::InLevelCoins, coinsToAdd);
}

void CoinsManager::RemoveInLevelCoins(int32_t coinsToRemove) {
    Remove(CoinsType::InLevelCoins, coinsToRemove);
}

void CoinsManager::Add(CoinsType coinsType, int32_t coinsToAdd) {
    // One operand is widened first, so 2147483647 plus 1 is added without overflow and then
    // clamped to 2147483647.
    SetCoins(coinsType, Saturate(int64_t{coinsToAdd} + GetCoins(coinsType)));
}

void CoinsManager::Remove(CoinsType coinsType, int32_t coinsToRemove) {
    // Removing 50 from a balance of 30 leaves 0, not -20. Saturate is still needed, because a
    // negative amount raises the balance.
    SetCoins(coinsType, Saturate(std::max<int64_t>(int64_t{GetCoins(coinsType)} - coinsToRemove, 0)));
}
