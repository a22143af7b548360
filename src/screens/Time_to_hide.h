#pragma once

#include "engine/core/GameObject.h"

// Hides its object a while after each showing (timed hints).
class Time_to_hide : public Engine::Component {
public:
    float time = 0;

    static void Describe(Engine::FieldBuilder<Time_to_hide>& f) { f.Field("time", &Time_to_hide::time); }

    void OnEnable() override;
    Engine::Routine delay();
};
