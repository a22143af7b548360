/*
 * Checks the meter that counts the steps towards a boss level and the layout that fits its lights
 * to the length of a level. Meters are built by hand, and each light's inner object is also kept
 * in _lit, so that Lit() can sum up the whole row in one number. A frame has to run after
 * building, as that is when the meter goes to zero; CloserToBossLevel then moves it on one step
 * per call. The step itself lives in a stored key.
 */
#include <gtest/gtest.h>

#include "src/game/BossLevelMeter.h"
#include "src/game/BossMeterLayout.h"
#include "src/game/StoredKeys.h"
#include "tests/src/game/GameFixture.h"

using namespace Engine;

class BossLevelMeterTest : public GameFixture {
protected:
    // Adds the lights to _lit in row order, so an index from Lit() is also the position in the
    // row. AddGoal must come afterwards for its light to get the next index.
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
    // The goal light lights at the boss step; Lit() reports it as the index after the row's.
    void AddGoal(BossLevelMeter* meter) {
        GameObject* goal = GameObject::Create("Goal");
        GameObject* lit = GameObject::Create("Lit");
        lit->GetTransform().SetParent(&goal->GetTransform());
        meter->bossIndicator = goal->AddComponent<BossLevelIndicator>();
        meter->bossIndicator->selectedObj = lit;
        _lit.push_back(lit);
    }
    // Index of the one lit indicator, -1 for none, -2 for more than one.
    int Lit() const {
        int lit = -1;
        for (size_t i = 0; i < _lit.size(); ++i) {
            // Only -1 is replaced by an index, so a second lit object gives -2 and a third one
            // keeps it there.
            if (_lit[i]->ActiveSelf()) lit = lit == -1 ? static_cast<int>(i) : -2;
        }
        return lit;
    }

    std::vector<GameObject*> _lit;
};

TEST_F(BossLevelMeterTest, StartsAtZeroAndCyclesThroughTheUnlitBossStep) {
    // A step left over in the store, which the meter's start must set back to 0.
    StoredKeys::BossLevelIndicatorPref.Set(3);
    BossLevelMeter* meter = MakeMeter(4);
    runner->StepFrames(1);
    EXPECT_EQ(BossLevelMeter::BossLevelIndicatorPref(), 0);
    EXPECT_EQ(Lit(), 0);

    // Four lights cover steps 0 to 3. Step 4 is the boss step, which has no light without a goal
    // and so reads as -1, and one more call wraps round to 0.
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
    // The step goes on counting past the two lights there are; position 2 simply has nothing to
    // light.
    EXPECT_EQ(BossLevelMeter::BossLevelIndicatorPref(), 2);
    EXPECT_EQ(Lit(), -1);
}

TEST_F(BossLevelMeterTest, TheGoalLightsAtTheBossStepOnly) {
    BossLevelMeter* meter = MakeMeter(4);
    AddGoal(meter);
    runner->StepFrames(1);
    EXPECT_EQ(Lit(), 0);
    const int expected[] = {1, 2, 3, 4, 0};
    for (int step : expected) {
        meter->CloserToBossLevel();
        EXPECT_EQ(Lit(), step);
        EXPECT_EQ(meter->IsEligibleForBossLevel(), step == 4);
    }
}

TEST_F(BossLevelMeterTest, TheLayoutFitsTheRowToTheLevelsWalks) {
    struct Case {
        int steps;
        bool boss;
    };
    // The case with 0 steps is the edge: no light of the row is shown and the goal is lit from the
    // start.
    for (const Case& c : {Case{2, true}, Case{3, false}, Case{0, true}}) {
        SCOPED_TRACE(c.steps);
        // Forgets the lights of the previous meter, so that the indexes start at 0 again and old
        // lights do not count in Lit().
        _lit.clear();
        BossLevelMeter* meter = MakeMeter(4);
        AddGoal(meter);
        // The fitted places are read from anchoredPosition, so every light and the goal need a
        // RectTransform before Fit() runs.
        for (auto& light : meter->bossLevelIndicators) light->GetGameObject().AddComponent<RectTransform>();
        meter->bossIndicator->GetGameObject().AddComponent<RectTransform>();
        GameObject* label = GameObject::Create("BossLabel");
        GameObject* flag = GameObject::Create("Flag");
        auto* layout = meter->GetGameObject().AddComponent<BossMeterLayout>();
        layout->meter = meter;
        layout->bossParts = {label};
        layout->goalParts = {flag};
        runner->StepFrames(1);
        layout->Fit(c.steps, c.boss);

        EXPECT_EQ(meter->bossAfterLevels, c.steps);
        EXPECT_EQ(label->ActiveSelf(), c.boss);
        EXPECT_EQ(flag->ActiveSelf(), !c.boss);
        // Lies far left of any place in the row, so the first shown light passes and each later
        // one must be further right than the one before.
        float right = -1e9f;
        for (int i = 0; i < 4; ++i) {
            GameObject& light = meter->bossLevelIndicators[static_cast<size_t>(i)]->GetGameObject();
            EXPECT_EQ(light.ActiveSelf(), i < c.steps) << i;
            if (i < c.steps) {
                float x = light.GetComponent<RectTransform>()->anchoredPosition.x;
                EXPECT_GT(x, right) << i;
                right = x;
            }
        }
        EXPECT_GT(meter->bossIndicator->GetComponent<RectTransform>()->anchoredPosition.x, right);
        // One light per walk, then the goal at the last checkpoint.
        for (int walk = 1; walk <= c.steps; ++walk) meter->CloserToBossLevel();
        EXPECT_EQ(Lit(), 4);
    }
}
