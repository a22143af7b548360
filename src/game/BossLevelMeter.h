#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/game/BossLevelIndicator.h"

// A row of lights toward the boss: one step per walk to a further checkpoint.
class BossLevelMeter : public Engine::Component {
public:
    int32_t bossAfterLevels = 4;
    std::vector<Engine::Ref<BossLevelIndicator>> bossLevelIndicators;
    // Optional: the light of the step at which the boss is reached, where the row lights nothing.
    Engine::Ref<BossLevelIndicator> bossIndicator;

    static void Describe(Engine::FieldBuilder<BossLevelMeter>& f) {
        f.Field("bossAfterLevels", &BossLevelMeter::bossAfterLevels)
            .Field("bossLevelIndicators", &BossLevelMeter::bossLevelIndicators)
            .Field("bossIndicator", &BossLevelMeter::bossIndicator);
    }

    static int32_t BossLevelIndicatorPref();
    static void SetBossLevelIndicatorPref(int32_t value);

    void Start() override;
    void CloserToBossLevel();
    void Select();
    void DeselectAll();
    bool IsEligibleForBossLevel() const;
};
