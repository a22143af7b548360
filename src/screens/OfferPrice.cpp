/*
 * Turns a purchase counter into a price and compares that price with the stored coins.
 */
#include "src/screens/OfferPrice.h"

#include <algorithm>
#include <limits>

#include "src/game/CoinsManager.h"

int32_t OfferPrice::Of(int32_t counter) {
    // Multiplied in 64 bits: counter 3 gives 800, while a counter near the 32-bit limit would
    // overflow and is capped below instead.
    const int64_t price = int64_t{std::max(counter, 0)} * StepPrice + BasePrice;
    return static_cast<int32_t>(std::min<int64_t>(price, std::numeric_limits<int32_t>::max()));
}

int32_t OfferPrice::Next(int32_t counter) {
    // Stays at the maximum, since adding 1 there would overflow; -4 counts as 0 and gives 1.
    return counter == std::numeric_limits<int32_t>::max() ? counter : std::max(counter, 0) + 1;
}

bool OfferPrice::PayableWithCoins(int32_t counter) {
    return CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins) >= Of(counter);
}
