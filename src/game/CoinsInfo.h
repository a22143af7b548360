#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/game/CoinsManager.h"

// A coin balance label; it rewrites its text only when the balance changed.
class CoinsInfo : public Engine::Component {
public:
    Engine::Ref<Engine::Text> coinsText;
    CoinsManager::CoinsType coinsType = CoinsManager::CoinsType::StorageCoins;

    static void Describe(Engine::FieldBuilder<CoinsInfo>& f) {
        f.Field("coinsText", &CoinsInfo::coinsText).Field("coinsType", &CoinsInfo::coinsType);
    }

    void Update() override;
    // Authoring aid: the label on the same object.
    void AssignText();

private:
    // Lower than any balance, so that the first frame always writes the label.
    int32_t _currentCoins = std::numeric_limits<int32_t>::min();
};
