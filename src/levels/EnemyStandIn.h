#pragma once

#include "engine/core/GameObject.h"

// A plain enemy for level content until real enemies are placed: it registers with the game when it
// starts and is removed by code, or by itself after `removeAfter` seconds (0: never by itself).
class EnemyStandIn : public Engine::Component {
public:
    float removeAfter = 0;

    static void Describe(Engine::FieldBuilder<EnemyStandIn>& f) {
        f.Field("removeAfter", &EnemyStandIn::removeAfter);
    }

    void Start() override;
    // Counts as one enemy down, once.
    void Remove();

private:
    bool _registered = false;
};
