#pragma once

#include "engine/core/GameObject.h"
#include "src/game/StaticEvent.h"

// The revive offer's two choices. The player listens to both notifications.
class ReviveButton : public Engine::Component {
public:
    // Raised when the advertisement started by the revive button grants its reward.
    static inline StaticEvent OnReviveButtonPressed;
    static inline StaticEvent OnNoThanksButtonPressed;

    static void RegisterUiActions();

    // Plays a rewarded advertisement; only its reward revives. A closed or missing ad does nothing.
    void ReviveButtonPressed();
    void NoThnaksPressed();

    void OnDisable() override;
};
