#pragma once

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "src/powers/Orb.h"

class EnemyController;

// The colour-blind cue in the scene: a power's picture (the power button's flame, drop, leaf, stone
// or bolt) on a quad, over a round backing, shown while the player has the cues on. On an enemy it
// follows the enemy's power and goes when the enemy dies; `faceCamera` turns it to the main camera.
class PowerSymbol : public Engine::Component {
public:
    Orb::PowersType power = Orb::PowersType::Fire;
    Engine::Ref<EnemyController> enemy;
    Engine::Ref<Engine::MeshRenderer> symbol;
    Engine::Ref<Engine::MeshRenderer> backing;
    bool faceCamera = false;

    static void Describe(Engine::FieldBuilder<PowerSymbol>& f);
    // The sprite that shows a power: the power button's picture.
    static std::string SpriteName(Orb::PowersType power);

    void Start() override;
    void Update() override;

private:
    void Show(bool shown);
    void Paint();
    void TurnToCamera();

    bool _shown = true;
    std::optional<Orb::PowersType> _painted;
};
