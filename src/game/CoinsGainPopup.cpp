/*
 * Polls a coin balance and, when it has grown, shows the gain as a label that rises and fades.
 * Start records the balance, place and colour that Update works from; a negative _shownAt means
 * nothing is showing.
 */
#include "src/game/CoinsGainPopup.h"

#include <string>

#include "engine/core/Time.h"

using namespace Engine;

void CoinsGainPopup::Start() {
    _coins = CoinsManager::GetCoins(coinsType);
    if (!gainText) return;
    _color = gainText->color;
    if (auto* rect = gainText->GetComponent<RectTransform>()) _restPosition = rect->anchoredPosition;
    gainText->SetEnabled(false);
}

void CoinsGainPopup::Update() {
    if (!gainText) return;
    const int32_t coins = CoinsManager::GetCoins(coinsType);
    const double now = Time::UnscaledNow();
    if (coins > _coins) {
        gainText->text = "+" + std::to_string(coins - _coins);
        gainText->SetEnabled(true);
        _shownAt = now;
    }
    _coins = coins;
    if (_shownAt < 0) return;
    const float t = static_cast<float>((now - _shownAt) / seconds);
    if (t >= 1) {
        gainText->SetEnabled(false);
        _shownAt = -1;
        return;
    }
    if (auto* rect = gainText->GetComponent<RectTransform>())
        rect->anchoredPosition = _restPosition + Vector2(0, rise * t);
    Color c = _color;
    // Holds full alpha up to t 0.6, then fades evenly: at t 0.8 half of the original alpha is
    // left.
    c.a = _color.a * (t < 0.6f ? 1 : (1 - t) / 0.4f);
    gainText->color = c;
}
