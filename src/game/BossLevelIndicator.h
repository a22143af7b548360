#pragma once

#include "engine/core/GameObject.h"

// One light of the boss meter's row.
class BossLevelIndicator : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> selectedObj;

    static void Describe(Engine::FieldBuilder<BossLevelIndicator>& f) {
        f.Field("selectedObj", &BossLevelIndicator::selectedObj);
    }

    void Select();
    void Deselect();
};
