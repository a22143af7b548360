#include <gtest/gtest.h>

#include "src/game/BossLevelMeter.h"
#include "src/game/StoredKeys.h"
#include "tests/src/game/GameFixture.h"

using namespace Engine;

class BossLevelMeterTest : public GameFixture {
protected:
    BossLevelMeter* MakeMeter(int indicators) {
        GameObject* row = GameObject::Create("Meter");
        auto* meter = row->AddComponent<BossLevelMeter>();
        for (int i = 0; i < indicators; ++i) {
            GameObject* light = GameObject::Create("Light");
            GameObject* lit = GameObject::Create("Lit");
            lit->GetTransform().SetParent(&light->GetTransform());
            auto* indicator = light->AddComponent<BossLevelIndicator>();
            indicator->selectedObj = lit;
            meter->bossLevelIndicators.push_back(indicator);
            _lit.push_back(lit);
        }
        return meter;
    }
    // Index of the one lit indicator, -1 for none, -2 for more than one.
    int Lit() const {
        int lit = -1;
        for (size_t i = 0; i < _lit.size(); ++i) {
            if (_lit[i]->ActiveSelf()) lit = lit == -1 ? static_cast<int>(i) : -2;
        }
        return lit;
    }

    std::vector<GameObject*> _lit;
};

TEST_F(BossLevelMeterTest, StartsAtZeroAndCyclesThroughTheUnlitBossStep) {
    StoredKeys::BossLevelIndicatorPref.Set(3);
    BossLevelMeter* meter = MakeMeter(4);
    runner->StepFrames(1);
    EXPECT_EQ(BossLevelMeter::BossLevelIndicatorPref(), 0);
    EXPECT_EQ(Lit(), 0);

    const int expected[] = {1, 2, 3, -1, 0, 1};
    for (int step : expected) {
        meter->CloserToBossLevel();
        EXPECT_EQ(Lit(), step);
        EXPECT_EQ(meter->IsEligibleForBossLevel(), step == -1);
    }
}

TEST_F(BossLevelMeterTest, AShortRowLightsNothingAtMissingPositions) {
    BossLevelMeter* meter = MakeMeter(2);
    runner->StepFrames(1);
    meter->CloserToBossLevel();
    meter->CloserToBossLevel();
    EXPECT_EQ(BossLevelMeter::BossLevelIndicatorPref(), 2);
    EXPECT_EQ(Lit(), -1);
}
