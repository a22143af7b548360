#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/CoinsManager.h"

// A "+N" that rises from the coin pill and fades whenever the balance it watches grows.
class CoinsGainPopup : public Engine::Component {
public:
    Engine::Ref<Engine::Text> gainText;
    CoinsManager::CoinsType coinsType = CoinsManager::CoinsType::StorageCoins;
    float seconds = 0.9f;  // unscaled, so that it also plays over paused panels
    float rise = 70;       // pixels

    static void Describe(Engine::FieldBuilder<CoinsGainPopup>& f) {
        f.Field("gainText", &CoinsGainPopup::gainText)
            .Field("coinsType", &CoinsGainPopup::coinsType)
            .Field("seconds", &CoinsGainPopup::seconds)
            .Field("rise", &CoinsGainPopup::rise);
    }

    void Start() override;
    void Update() override;

private:
    int32_t _coins = 0;
    double _shownAt = -1;
    Engine::Vector2 _restPosition{0};
    Engine::Color _color = Engine::Color::White();
};
