#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// The reward panel's progress toward the next power, by the visual level just won: Water and Leaf are
// granted outright, Stone and Thunder fill up over three wins each and are then offered for an ad.
class NewPowerImages : public Engine::Component {
public:
    static constexpr float FillTime = 2.0f;

    Engine::Ref<Engine::Text> percentageTxt;
    Engine::Ref<Engine::Image> PowerImage;
    Engine::Ref<Engine::Image> fadePowerImage;
    const Engine::Sprite* waterSprite = nullptr;
    const Engine::Sprite* leafSprite = nullptr;
    const Engine::Sprite* stoneSprite = nullptr;
    const Engine::Sprite* thunderSprite = nullptr;
    const Engine::Sprite* fadeWaterSprite = nullptr;
    const Engine::Sprite* fadeLeafSprite = nullptr;
    const Engine::Sprite* fadeStoneSprite = nullptr;
    const Engine::Sprite* fadeThunderSprite = nullptr;
    Engine::Ref<Engine::Button> NextBtnAd;
    Engine::Ref<Engine::Button> NextBtnSimple;

    static void Describe(Engine::FieldBuilder<NewPowerImages>& f);

    // The levels whose win completes a power that is paid for with an advertisement.
    static bool OffersPowerForAd(int32_t visualLevel) { return visualLevel == 5 || visualLevel == 8; }

    void OnEnable() override;
    void OnDisable() override;
};
