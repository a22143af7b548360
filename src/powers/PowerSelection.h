#pragma once

#include <array>

#include "engine/core/FieldBuilder.h"
#include "engine/core/GameObject.h"
#include "src/powers/Orb.h"

// The on-screen bar of five power buttons, and the tutorial hands that point at them in the first levels.
class PowerSelection : public Engine::Component {
public:
    static constexpr float scaleTime = 0.2f;

    Engine::Ref<Engine::GameObject> fireButton;
    Engine::Ref<Engine::GameObject> waterButton;
    Engine::Ref<Engine::GameObject> leafButton;
    Engine::Ref<Engine::GameObject> stoneButton;
    Engine::Ref<Engine::GameObject> thunderButton;
    Engine::Vector3 nonSelectedScale{1, 1, 1};
    // Declared for the editor; the selected button shows by its highlight child alone.
    Engine::Vector3 selectionScale{1.3f, 1.3f, 1.3f};
    Engine::Ref<Engine::GameObject> fireHandTutorial;
    Engine::Ref<Engine::GameObject> waterHandTutorial;
    Engine::Ref<Engine::GameObject> leafHandTutorial;
    Engine::Ref<Engine::GameObject> stoneHandTutorial;
    Engine::Ref<Engine::GameObject> thunderHandTutorial;
    // Centre distance of neighbouring buttons; the shown ones are laid out side by side with it.
    float spacing = 0;

    static void Describe(Engine::FieldBuilder<PowerSelection>& f);

    static PowerSelection* Instance() { return _instance.Get(); }

    void OnEnable() override;
    void Update() override;

    void SetFirePower() { Select(Orb::PowersType::Fire); }
    void SetWaterPower() { Select(Orb::PowersType::Water); }
    void SetLeafPower() { Select(Orb::PowersType::Leaf); }
    void SetStonePower() { Select(Orb::PowersType::Stone); }
    void SetThunderPower() { Select(Orb::PowersType::Thunder); }

    void FireButtonHelp();
    void Level1Help();
    void MoveObj();

private:
    void Select(Orb::PowersType power);
    std::array<Engine::GameObject*, Orb::PowersCount> Buttons() const;
    std::array<Engine::GameObject*, Orb::PowersCount> Hands() const;
    static void SetHandsShown(std::initializer_list<Engine::GameObject*> hands, bool shown);
    // The button widget on the object that carries the hand.
    static void SetButtonOfHandInteractable(Engine::GameObject* hand, bool interactable);

    static inline Engine::Ref<PowerSelection> _instance;
};
