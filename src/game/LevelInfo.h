#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// The "Level: " label with the level number the player sees.
class LevelInfo : public Engine::Component {
public:
    Engine::Ref<Engine::Text> levelText;

    static void Describe(Engine::FieldBuilder<LevelInfo>& f) { f.Field("levelText", &LevelInfo::levelText); }

    void Update() override;
    // Authoring aid: the label on the same object.
    void AssignText();

private:
    int32_t _currentLevel = std::numeric_limits<int32_t>::min();
};
