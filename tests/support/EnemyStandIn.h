#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/game/GameplayController.h"

// A plain enemy for the stand-in game of tests/support/standin: it registers with the game when it
// starts and is removed by itself after `removeAfter` seconds (0: never), so that flows can be played
// without fighting.
class EnemyStandIn : public Engine::Component {
public:
    float removeAfter = 0;

    static void Describe(Engine::FieldBuilder<EnemyStandIn>& f) {
        f.Field("removeAfter", &EnemyStandIn::removeAfter);
    }

    void Start() override {
        GameplayController* controller = GameplayController::Instance();
        if (!controller) return;
        controller->AddEnemy();
        _registered = true;
        if (removeAfter > 0) Invoke(&EnemyStandIn::Remove, removeAfter);
    }

    // Counts as one enemy down, once.
    void Remove() {
        if (!_registered) return;
        _registered = false;
        if (GameplayController* controller = GameplayController::Instance()) controller->RemoveEnemy();
        Engine::Destroy(&GetGameObject());
    }

private:
    bool _registered = false;
};
