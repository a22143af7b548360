#pragma once

#include "src/game/StoredKeys.h"
#include "src/screens/CounterOfferButton.h"

// The extra-life offer's face; its price counts only lives bought with coins.
class MultipleLifeBtn final : public CounterOfferButton {
protected:
    const StoredKey& Counter() const override { return StoredKeys::PlayerLife; }
};
