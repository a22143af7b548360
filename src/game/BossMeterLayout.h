#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/game/BossLevelMeter.h"

// Fits the boss meter's row to the level being played, once its level is loaded: one light per
// checkpoint the player walks on from, then the goal light, which the meter lights at the last
// checkpoint. The goal shows its boss look (and the "BOSS" label) only where the level holds a boss.
class BossMeterLayout : public Engine::Component {
public:
    Engine::Ref<BossLevelMeter> meter;
    // Canvas units between two lights' centres.
    float spacing = 80;
    // Extra room on the goal's right when the boss label shows.
    float labelRoom = 110;
    Engine::Ref<Engine::RectTransform> backing;
    Engine::Ref<Engine::RectTransform> track;
    std::vector<Engine::Ref<Engine::GameObject>> bossParts;
    std::vector<Engine::Ref<Engine::GameObject>> goalParts;

    static void Describe(Engine::FieldBuilder<BossMeterLayout>& f) {
        f.Field("meter", &BossMeterLayout::meter)
            .Field("spacing", &BossMeterLayout::spacing)
            .Field("labelRoom", &BossMeterLayout::labelRoom)
            .Field("backing", &BossMeterLayout::backing)
            .Field("track", &BossMeterLayout::track)
            .Field("bossParts", &BossMeterLayout::bossParts)
            .Field("goalParts", &BossMeterLayout::goalParts);
    }

    void Update() override;
    // `steps` walks lead from the first checkpoint to the goal.
    void Fit(int steps, bool boss);

private:
    bool _fitted = false;
};
