#pragma once

#include <vector>

#include "engine/core/GameObject.h"

// Interface parts that change with the colour-blind cues: `withCues` are shown while the cues are on,
// `withoutCues` while they are off (the power names under the buttons, the hint that names symbols
// rather than colours).
class ColourBlindCue : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> withCues;
    std::vector<Engine::Ref<Engine::GameObject>> withoutCues;

    static void Describe(Engine::FieldBuilder<ColourBlindCue>& f) {
        f.Field("withCues", &ColourBlindCue::withCues).Field("withoutCues", &ColourBlindCue::withoutCues);
    }

    void Start() override { Update(); }
    void Update() override;
};
