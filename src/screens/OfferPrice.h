#pragma once

#include <cstdint>

// The one price rule of the three offers (gloves, coin multiplier, extra life): 500 coins, and 100 more
// for each step already taken. Coins pay when the wallet holds the price; otherwise an advertisement does.
class OfferPrice {
public:
    static constexpr int32_t BasePrice = 500;
    static constexpr int32_t StepPrice = 100;

    OfferPrice() = delete;

    static int32_t Of(int32_t counter) { return counter * StepPrice + BasePrice; }
    static bool PayableWithCoins(int32_t counter);
};
