/*
 * Shares one face-choosing rule among offers that differ only in the counter they read.
 */
#pragma once

#include "engine/ui/Sprite.h"
#include "src/game/StoredKey.h"
#include "src/screens/OfferButton.h"

// An offer whose price grows with a stored counter and never runs out.
class CounterOfferButton : public OfferButton {
public:
    const Engine::Sprite* WatchAdSprite = nullptr;
    const Engine::Sprite* CoinsSprite = nullptr;

    template <class T>
    static void Describe(Engine::FieldBuilder<T>& f) {
        // The member pointers belong to this base class; the casts turn them into pointers to
        // members of T, the type the builder describes.
        f.Field("WatchAdSprite", static_cast<const Engine::Sprite * T::*>(&CounterOfferButton::WatchAdSprite))
            .Field("CoinsSprite", static_cast<const Engine::Sprite * T::*>(&CounterOfferButton::CoinsSprite));
    }

    void CheckCoins() override;

protected:
    virtual const StoredKey& Counter() const = 0;
};
