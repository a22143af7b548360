#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Sprite.h"
#include "src/screens/OfferButton.h"

// The gloves offer's face: it shows the next pair of gloves, and the button leaves once all are bought.
class GlovesSprite final : public OfferButton {
public:
    static constexpr int32_t LastGloves = 4;

    // One picture per gloves step, indexed by the step to be bought next (1 to 4).
    std::vector<const Engine::Sprite*> WatchAdSprite;
    std::vector<const Engine::Sprite*> CoinsSprite;

    static void Describe(Engine::FieldBuilder<GlovesSprite>& f);

    void CheckCoins() override;
};
