#pragma once

#include <cstdint>

// The one price rule of the three offers (gloves, coin multiplier, extra life): 500 coins, and 100 more
// for each step already taken. Coins pay when the wallet holds the price; otherwise an advertisement does.
class OfferPrice {
public:
    static constexpr int32_t BasePrice = 500;
    static constexpr int32_t StepPrice = 100;

    OfferPrice() = delete;

    // A counter below 0 (a damaged store) counts as 0 and a huge one costs the largest balance, so that
    // no price falls below the base price or wraps round to a gift.
    static int32_t Of(int32_t counter);
    // The counter after one more purchase, read the same way.
    static int32_t Next(int32_t counter);
    static bool PayableWithCoins(int32_t counter);
};
