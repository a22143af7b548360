#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

// An offer button between levels: hidden in the first levels, and otherwise its face follows the wallet
// every frame, so a purchase or a coin gain shows on the next frame. The face is the image on the
// button's object; its first child carries the price label.
class OfferButton : public Engine::Component {
public:
    static constexpr int32_t LastHiddenLevel = 3;

    void Start() override;
    void Update() override;

    virtual void CheckCoins() = 0;

protected:
    // The coin face with its price, or the watch-advertisement face without one.
    void ShowFace(const Engine::Sprite* face, std::optional<int32_t> price);
};
