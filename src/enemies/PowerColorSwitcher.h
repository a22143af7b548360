#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/render/Renderer.h"

// Fades the enemy's body toward the colours of its power, and to the dead colour when it dies.
class PowerColorSwitcher : public Engine::Component {
public:
    // Colours closer than this on every channel count as arrived, and are no longer written.
    static constexpr float ArrivedTolerance = 0.001f;

    Engine::Ref<Engine::Renderer> renderer;
    // The other parts of a body built from several pieces; they show the colours read from `renderer`.
    std::vector<Engine::Ref<Engine::Renderer>> bodyRenderers;
    float shiftSpeed = 5;
    Engine::Color fireColor{1, 0, 0, 1};
    Engine::Color fireEmission{1, 0, 0, 1};
    Engine::Color waterColor{0, 1, 1, 1};
    Engine::Color waterEmission{0, 1, 1, 1};
    Engine::Color leafColor{0, 1, 0, 1};
    Engine::Color leafEmission{0, 1, 0, 1};
    Engine::Color thunderColor{0.2f, 0.2f, 0.4f, 1};
    Engine::Color thunderEmission{0.2f, 0.2f, 0.4f, 1};
    Engine::Color deadColor{0, 0, 0, 1};
    bool testing = false;

    static constexpr Engine::Color StoneColor{0.2f, 0.2f, 0.2f, 1};
    static constexpr Engine::Color ThunderColor{1, 0.537f, 0.02f, 1};

    static constexpr int32_t BaseColor = Engine::Hash::StringToId("_BaseColor");
    static constexpr int32_t EmissionColor = Engine::Hash::StringToId("_EmissionColor");

    static void Describe(Engine::FieldBuilder<PowerColorSwitcher>& f);

    void Update() override;

    void SwitchToFireColor() { SetTargets(fireColor, fireEmission); }
    void SwitchToWaterColor() { SetTargets(waterColor, waterEmission); }
    void SwitchToLeafColor() { SetTargets(leafColor, leafEmission); }
    void SwitchToStoneColor();
    void SwitchToThunderColor() { SetTargets(ThunderColor, ThunderColor); }
    void SwitchToDeadColor() { SetTargets(deadColor, deadColor); }

    Engine::Color CurrentColor() const { return _currentColor; }
    Engine::Color CurrentEmission() const { return _currentEmission; }

private:
    void SetTargets(const Engine::Color& color, const Engine::Color& emission);

    Engine::Color _currentColor{0, 0, 0, 0};
    Engine::Color _currentEmission{0, 0, 0, 0};
    // The body renderer that shows the targets already; null while fading or after a switch.
    Engine::Ref<Engine::Renderer> _arrivedOn;
};
