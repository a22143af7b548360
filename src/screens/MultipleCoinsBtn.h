#pragma once

#include "src/game/StoredKeys.h"
#include "src/screens/CounterOfferButton.h"

// The coin multiplier offer's face.
class MultipleCoinsBtn final : public CounterOfferButton {
public:
    // Away while the next win is already doubled: there is nothing more to sell until a win uses it.
    void CheckCoins() override {
        if (StoredKeys::MultipleCoins.Get() == 1) {
            GetGameObject().SetActive(false);
            return;
        }
        CounterOfferButton::CheckCoins();
    }

protected:
    const StoredKey& Counter() const override { return StoredKeys::MultipleCoinsUnlock; }
};
