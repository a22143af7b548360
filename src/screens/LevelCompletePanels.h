#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// The win screen: decides the level's award, swings the multiplier needle from visual level 4 on and
// plays the coin flight. It only animates labels; the controller pays the coins.
class LevelCompletePanels : public Engine::Component {
public:
    // Visual levels up to this one show the old panel, without the needle.
    static constexpr int32_t LastOldPanelLevel = 3;
    static constexpr float NoThanksDelay = 3.0f;
    static constexpr float NoThanksGrowTime = 0.3f;
    static constexpr float NoThanksShrinkTime = 0.01f;
    static constexpr int32_t Award = 100;
    static constexpr int32_t RaisedAward = 200;
    static constexpr int32_t CoinFlightParts = 10;

    Engine::Ref<Engine::GameObject> oldPanel;
    Engine::Ref<Engine::GameObject> newPanel;
    Engine::Ref<Engine::Transform> Arrow;
    Engine::Ref<Engine::GameObject> noThanks;
    Engine::Ref<Engine::GameObject> lvlCompleteCoinsoldPanel;
    Engine::Ref<Engine::GameObject> lvlCompleteCoinsnewPanel;
    Engine::Ref<Engine::GameObject> lvlCompleteCoinsNewPanelRewarded;
    Engine::Ref<Engine::Text> multipleCoinsTxt;
    std::vector<Engine::Ref<Engine::GameObject>> CoinsMove;
    std::vector<Engine::Ref<Engine::GameObject>> CoinsMoveNewPanel;
    float CoinsMoveDelay = 0.1f;
    Engine::Ref<Engine::Text> IncrementalCoinsTextoldPAnel;
    Engine::Ref<Engine::Text> IncrementalCoinsTextnewPAnel;

    static void Describe(Engine::FieldBuilder<LevelCompletePanels>& f);
    static void RegisterUiActions();

    static LevelCompletePanels* Instance() { return _instance.Get(); }
    // The multiplier under a needle at `z` degrees (0 <= z < 360): x2 to x5 along the dial, x1 past it.
    static int32_t MultiplierAt(float z);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void CheckNeedleRotation();
    void CoinsMovement();
    void CoinsMovementRewarded();
    Engine::Routine CoinMoveEnable();
    Engine::Routine CoinMoveEnableRewarded();

private:
    int32_t _needleMultiplier = 0;
    // Shows the coins one by one while `figure` counts up by a tenth of the amount in `amount`.
    Engine::Routine CoinFlight(Engine::Ref<Engine::Text> figure, Engine::Ref<Engine::GameObject> amount);
    void ShowOldPanel();
    void ShowNewPanel();

    static inline Engine::Ref<LevelCompletePanels> _instance;
};
