/*
 * Hands the base class the stored unlock counter that decides this offer's face and price.
 */
#pragma once

#include "src/game/StoredKeys.h"
#include "src/screens/CounterOfferButton.h"

// The coin multiplier offer's face.
class MultipleCoinsBtn final : public CounterOfferButton {
protected:
    const StoredKey& Counter() const override { return StoredKeys::MultipleCoinsUnlock; }
};
