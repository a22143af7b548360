#include "src/game/CoinsInfo.h"

#include <string>

#include "engine/core/Log.h"

void CoinsInfo::Update() {
    const int32_t coins = CoinsManager::GetCoins(coinsType);
    if (coins == _currentCoins) return;
    // The label shows the balance it watches, so a label of either kind refreshes only on a change.
    _currentCoins = coins;
    Engine::Log::Info(std::to_string(_currentCoins));
    if (coinsText) coinsText->text = std::to_string(_currentCoins);
}

void CoinsInfo::AssignText() {
    coinsText = GetComponent<Engine::Text>();
}
