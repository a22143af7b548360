#pragma once

#include "engine/core/GameObject.h"

// The start-up scene's one step: after a short pause, open the main game scene.
class BasicLoader : public Engine::Component {
public:
    static constexpr float Delay = 2.0f;
    static constexpr const char* MainSceneName = "Quellmark";

    void Start() override;
    Engine::Routine LoadingDelay();
};
