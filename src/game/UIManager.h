#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "src/game/BloodEffect.h"

// Switches the game screen's panels on and off; every operation sets its state absolutely.
class UIManager : public Engine::Component {
public:
    using Objects = std::vector<Engine::Ref<Engine::GameObject>>;

    Engine::Ref<Engine::GameObject> mainPanel;
    Engine::Ref<Engine::GameObject> levelCompletePanel;
    Engine::Ref<Engine::GameObject> levelFailedPanel;
    Engine::Ref<Engine::GameObject> gameplayPanel;
    Engine::Ref<Engine::GameObject> LevelRevivePanel;
    Engine::Ref<Engine::GameObject> bossMeter;
    Engine::Ref<BloodEffect> bloodEffect;
    Objects Firebutton;
    Objects Waterbutton;
    Objects Leafbutton;
    Objects Stonebutton;
    Objects Thunderbutton;
    Engine::Ref<Engine::GameObject> loadinpanel;
    Engine::Ref<Engine::GameObject> UserRewardPanel;

    static void Describe(Engine::FieldBuilder<UIManager>& f);
    // The operations that screen buttons and animation events call by name.
    static void RegisterUiActions();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void EnableMainPanel();
    void DisableMainPanel();
    void EnableGameplayPanel();
    void DisableGameplayPanel();
    void EnableLevelCompletePanel();
    void DisableLevelCompletePanel();
    void EnableLevelFailedPanel();
    void EnableLevelRevivePanel();
    void DisableLevelRevivepanel();
    void enablepanalefornothanks();
    void DisableLevelFailedPanel();
    void EnableBossMeter();
    void DisableBossMeter();
    void PlayBloodEffect();
    void HideLoadingPanel(Engine::GameObject* target);
    Engine::Routine DelayInHiding(Engine::Ref<Engine::GameObject> target);

    // Switches an optional scene object; an unset reference is left alone.
    static void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active);
    static void SetActive(const Objects& objects, bool active);
};
