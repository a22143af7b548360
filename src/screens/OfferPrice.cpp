#include "src/screens/OfferPrice.h"

#include "src/game/CoinsManager.h"

bool OfferPrice::PayableWithCoins(int32_t counter) {
    return CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins) >= Of(counter);
}
