#pragma once

#include "engine/core/FieldBuilder.h"
#include "engine/core/GameObject.h"
#include "src/powers/HandsManager.h"
#include "src/powers/Orb.h"
#include "src/powers/PlayerInput.h"

class PlayerController;

// On the player: keeps the selected power and casts an orb of it at every tap.
class Fire final : public Engine::Component {
public:
    // Orbs are held at the hands this long before they are launched.
    static constexpr float HoldTime = 0.2f;
    static constexpr float LaunchImpulse = 100.0f;
    // The aim point lies this far ahead of the hands along world z.
    static constexpr float AimDistance = 10.0f;

    Engine::Ref<PlayerInput> input;
    float maxDistance = 10;
    Engine::Ref<Engine::Transform> instantiationTransform;
    Orb::PowersType currentPower = Orb::PowersType::Fire;
    Engine::Ref<Engine::GameObject> fireTemplate;
    Engine::Ref<Engine::GameObject> waterTemplate;
    Engine::Ref<Engine::GameObject> leafTemplate;
    Engine::Ref<Engine::GameObject> StoneTemplate;
    Engine::Ref<Engine::GameObject> ThunderTemplate;
    Engine::Ref<HandsManager> handsManager;

    static void Describe(Engine::FieldBuilder<Fire>& f);

    Orb::PowersType CurrentPower() const { return currentPower; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void SetFirePower() { currentPower = Orb::PowersType::Fire; }
    void SetWaterPower() { currentPower = Orb::PowersType::Water; }
    void SetLeafPower() { currentPower = Orb::PowersType::Leaf; }
    void SetStonePower() { currentPower = Orb::PowersType::Stone; }
    void SetThunderPower() { currentPower = Orb::PowersType::Thunder; }
    void SetPower(Orb::PowersType power) { currentPower = power; }

    Engine::Routine ForceRoutine(Engine::Ref<Engine::GameObject> go, Engine::Vector3 force, float delay);

private:
    // Throws std::out_of_range for a value outside the five powers.
    const Engine::Ref<Engine::GameObject>& TemplateFor(Orb::PowersType power) const;

    Engine::Ref<PlayerController> _playerController;
};
