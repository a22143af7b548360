/*
 * Chooses between the coin face with its price and the advert face without one.
 */
#include "src/screens/CounterOfferButton.h"

#include "src/screens/OfferPrice.h"

void CounterOfferButton::CheckCoins() {
    const int32_t counter = Counter().Get();
    if (OfferPrice::PayableWithCoins(counter)) {
        ShowFace(CoinsSprite, OfferPrice::Of(counter));
    } else {
        ShowFace(WatchAdSprite, std::nullopt);
    }
}
