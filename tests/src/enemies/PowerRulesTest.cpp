/*
 * Checks how an enemy's power is chosen, replaced, faded in on the body and passed on to the
 * player's power buttons. Each test starts with one idle enemy in the arena and either writes
 * powerType directly or goes through SetPower and RandomPowerSwitch, where the stored unlock keys
 * for Stone and Thunder decide the outcome. UpdatePowerColor then brings the buttons and the
 * selection bar into line on the tutorial levels. Random results are made repeatable by seeding
 * the shared generator right before the draw.
 */
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "src/enemies/PowerColorSwitcher.h"
#include "src/game/StoredKeys.h"
#include "src/game/UIManager.h"
#include "src/powers/PowerSelection.h"
#include "tests/src/enemies/EnemiesFixture.h"

using namespace Engine;
using Power = Orb::PowersType;

class PowerRulesTest : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadArena();
        // No frame has run yet when the test body begins, so a test can still set fields on the
        // enemy ahead of its first step.
        enemy = Spawn("IdleEnemy", {0, 0, 8});
    }

    // Writes both keys on every call, so a case never inherits an unlock from the one before it.
    static void Unlock(bool stone, bool thunder) {
        StoredKeys::StonePower.Set(stone ? 1 : 0);
        StoredKeys::ThunderPower.Set(thunder ? 1 : 0);
    }

    EnemyController* enemy = nullptr;
};

TEST_F(PowerRulesTest, SetPowerReplacesLockedPowers) {
    struct Case {
        Power requested;
        bool stone, thunder;
        Power result;
    };
    // A locked Stone becomes Water, and unlocking Thunder does not help it. A locked Thunder
    // becomes Stone if that is unlocked and Leaf if not: with stone only it gives Stone, with
    // neither it gives Leaf.
    const Case cases[] = {
        {Power::Fire, false, false, Power::Fire},      {Power::Water, false, false, Power::Water},
        {Power::Leaf, false, false, Power::Leaf},      {Power::Stone, false, false, Power::Water},
        {Power::Stone, true, false, Power::Stone},     {Power::Stone, false, true, Power::Water},
        {Power::Thunder, false, false, Power::Leaf},   {Power::Thunder, true, false, Power::Stone},
        {Power::Thunder, false, true, Power::Thunder}, {Power::Thunder, true, true, Power::Thunder},
    };
    for (const Case& c : cases) {
        Unlock(c.stone, c.thunder);
        enemy->SetPower(c.requested);
        EXPECT_EQ(enemy->powerType, c.result)
            << static_cast<int>(c.requested) << " stone " << c.stone << " thunder " << c.thunder;
    }
}

TEST_F(PowerRulesTest, EditorPowerIsKeptUnlessRandomized) {
    // Thunder has not been unlocked in this test, so keeping it shows that a power written to the
    // field does not pass through the replacement rules of SetPower.
    enemy->powerType = Power::Thunder;
    EnemyController* randomized = Spawn("IdleEnemy", {3, 0, 8});
    randomized->randomizePowerOnStart = true;
    runner->StepFrames(2);
    EXPECT_EQ(enemy->powerType, Power::Thunder);
    EXPECT_EQ(enemy->colorSwitcher->CurrentColor(), PowerColorSwitcher::ThunderColor);
    // Which power is drawn is left open; the check rules out just the two that are still locked.
    EXPECT_NE(randomized->powerType, Power::Stone);
    EXPECT_NE(randomized->powerType, Power::Thunder);
}

TEST_F(PowerRulesTest, RandomPowerSwitchFollowsTheOutcomeTable) {
    enemy->canSwitchColorOnHit = true;
    // Results for a low and a high draw, by current power (Fire, Water, Leaf, Stone, Thunder).
    struct Row {
        bool stone, thunder;
        Power low[5], high[5];
    };
    using enum Orb::PowersType;
    // A row is picked by the unlocks, a column by the power the enemy has now. With nothing
    // unlocked, an enemy on Leaf (column 2) turns to Fire on a low draw and to Water on a high
    // one.
    const Row rows[] = {
        {false, false, {Leaf, Leaf, Fire, Leaf, Leaf}, {Water, Fire, Water, Fire, Water}},
        {true, false, {Leaf, Leaf, Leaf, Leaf, Leaf}, {Stone, Stone, Stone, Stone, Water}},
        {false, true, {Leaf, Water, Water, Leaf, Water}, {Thunder, Thunder, Thunder, Fire, Leaf}},
        {true, true, {Leaf, Leaf, Leaf, Leaf, Stone}, {Stone, Stone, Stone, Stone, Leaf}},
    };
    int highs = 0, lows = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Random::InitState(seed);
        // Previews the number this seed yields, to know which half of the table applies. The
        // preview holds as long as the switch's deciding draw is its first one and is made over
        // the same range.
        const bool high = Random::Range(0.0f, 100.0f) > 50;
        (high ? highs : lows) += 1;
        for (const Row& row : rows) {
            Unlock(row.stone, row.thunder);
            for (int current = 0; current < 5; ++current) {
                // The cast relies on the enum running Fire, Water, Leaf, Stone, Thunder from 0, in
                // step with the table's columns.
                enemy->powerType = static_cast<Power>(current);
                // The preview and every earlier switch have moved the generator on, so it is put
                // back to the seed before each of the 12 * 4 * 5 = 240 switches.
                Random::InitState(seed);
                enemy->RandomPowerSwitch();
                EXPECT_EQ(enemy->powerType, (high ? row.high : row.low)[current])
                    << "seed " << seed << " current " << current << " stone " << row.stone << " thunder "
                    << row.thunder;
            }
        }
    }
    // Guards the test itself: if all twelve seeds fell on one side, half of the table would go
    // unchecked.
    EXPECT_GT(highs, 0);
    EXPECT_GT(lows, 0);

    // With the flag off the power must stay. Fire suits this check because no row of the table
    // ever turns Fire into Fire.
    enemy->canSwitchColorOnHit = false;
    enemy->powerType = Fire;
    enemy->RandomPowerSwitch();
    EXPECT_EQ(enemy->powerType, Fire);
}

TEST_F(PowerRulesTest, OutOfRangePowerFails) {
    // The cast gives a value outside the five powers, which both calls must refuse by throwing
    // rather than index with it.
    enemy->powerType = static_cast<Power>(9);
    EXPECT_THROW(enemy->UpdatePowerColor(), std::out_of_range);
    enemy->canSwitchColorOnHit = true;
    EXPECT_THROW(enemy->RandomPowerSwitch(), std::out_of_range);
    // Removed at once, so that nothing run later works with the bad power.
    DestroyImmediate(&enemy->GetGameObject());
}

TEST_F(PowerRulesTest, TutorialLevelsSetThePowerButtons) {
    // The screen's five button groups and the bar, whose Fire and Water buttons' first child is their
    // highlight.
    GameObject* screen = GameObject::Create("Screen");
    auto* ui = screen->AddComponent<UIManager>();
    std::vector<GameObject*> groups;
    for (const char* name : {"Fire", "Water", "Leaf", "Stone", "Thunder"}) {
        GameObject* button = GameObject::Create(name);
        groups.push_back(button);
    }
    // The groups are stored in the same order as the columns of shown below, so index i means the
    // same button in both.
    ui->Firebutton = {groups[0]};
    ui->Waterbutton = {groups[1]};
    ui->Leafbutton = {groups[2]};
    ui->Stonebutton = {groups[3]};
    ui->Thunderbutton = {groups[4]};
    auto* bar = screen->AddComponent<PowerSelection>();
    auto barButton = [](const char* name) {
        GameObject* button = GameObject::Create(name);
        GameObject* highlight = GameObject::Create("Highlight");
        highlight->GetTransform().SetParent(&button->GetTransform());
        highlight->SetActive(false);
        return button;
    };
    bar->fireButton = barButton("FireButton");
    bar->waterButton = barButton("WaterButton");
    GameObject* fireRing = &bar->fireButton->GetTransform().Children()[0]->GetGameObject();
    GameObject* waterRing = &bar->waterButton->GetTransform().Children()[0]->GetGameObject();
    // These frames let the enemy find the screen and the bar. The two asserts confirm the links,
    // since without them the cases below would test nothing.
    runner->StepFrames(2);
    ASSERT_EQ(enemy->myScriptComponent.Get(), ui);
    ASSERT_EQ(enemy->powerSelection.Get(), bar);

    struct Case {
        int level;
        Power power;
        bool shown[5];
    };
    // Level 1 shows Fire alone and level 2 shows Fire and Water, whatever the enemy's power. Level
    // 3 shows Leaf beside one more: Fire against a Fire enemy, Water against the others tried
    // here.
    const Case cases[] = {
        {1, Power::Fire, {true, false, false, false, false}},
        {1, Power::Water, {true, false, false, false, false}},
        {2, Power::Leaf, {true, true, false, false, false}},
        {3, Power::Fire, {true, false, true, false, false}},
        {3, Power::Water, {false, true, true, false, false}},
        {3, Power::Thunder, {false, true, true, false, false}},
    };
    for (const Case& c : cases) {
        GameplayController::SetSelectedVisualLevel(c.level);
        // Rings start off and groups start on, the reverse of much of what is expected, so the
        // state checked comes from this case's call and not from the last one.
        fireRing->SetActive(false);
        waterRing->SetActive(false);
        for (GameObject* group : groups) group->SetActive(true);
        LogCapture log;
        // Written to the field because SetPower would turn the locked Thunder of the last case
        // into Leaf.
        enemy->powerType = c.power;
        enemy->UpdatePowerColor();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(groups[i]->ActiveSelf(), c.shown[i]) << "level " << c.level << " group " << i;
        }
        // The player's power becomes Fire, or Water where Fire is hidden, and its ring shows.
        EXPECT_EQ(fireRing->ActiveSelf(), c.shown[0]) << "level " << c.level;
        EXPECT_EQ(waterRing->ActiveSelf(), !c.shown[0]) << "level " << c.level;
        // The log must name the enemy's power once. Thunder is the final branch because no case
        // uses Stone.
        EXPECT_EQ(log.Count(c.power == Power::Fire    ? "Fire"
                            : c.power == Power::Water ? "Water"
                            : c.power == Power::Leaf  ? "Leaf"
                                                      : "Thunder"),
                  1);
    }

    // Outside the tutorial levels the call must leave buttons and rings alone. All of them are
    // switched off first, so that any one switched on would show.
    GameplayController::SetSelectedVisualLevel(4);
    for (GameObject* group : groups) group->SetActive(false);
    fireRing->SetActive(false);
    waterRing->SetActive(false);
    enemy->UpdatePowerColor();
    for (GameObject* group : groups) EXPECT_FALSE(group->ActiveSelf());
    EXPECT_FALSE(fireRing->ActiveSelf());
    EXPECT_FALSE(waterRing->ActiveSelf());
}

TEST_F(PowerRulesTest, BodyFadesToItsPowerAndStopsWritingOnceArrived) {
    enemy->powerType = Power::Water;
    runner->StepFrames(1);
    Renderer* body = enemy->colorSwitcher->renderer.Get();
    // Reads the property block anew on each call, so later uses see the colour of that moment.
    const auto base = [&] { return body->PropertyBlock().GetColor(PowerColorSwitcher::BaseColor); };
    runner->StepFrames(5);
    const Color early = base();
    // Green goes from low to 1 for Water. A value strictly in between after these few frames shows
    // a gradual fade and not a jump.
    EXPECT_GT(early.g, 0.2f);
    EXPECT_LT(early.g, 0.9f);
    RunSeconds(3);
    EXPECT_NEAR(base().g, 1, 0.002f);
    EXPECT_NEAR(base().b, 1, 0.002f);
    EXPECT_NEAR(base().r, 0, 0.002f);
    // Every part of the body shows the same colours.
    for (const auto& part : enemy->colorSwitcher->bodyRenderers) {
        EXPECT_EQ(part->PropertyBlock().GetColor(PowerColorSwitcher::EmissionColor),
                  body->PropertyBlock().GetColor(PowerColorSwitcher::EmissionColor));
    }
    // Once arrived the block is no longer written: a value put in by hand stays.
    MaterialPropertyBlock block = body->PropertyBlock();
    // The marker is put into a copy, which is then set back on the body. If the switcher still
    // replaced the block with its own, the marker would be lost within the three frames.
    block.SetFloat("_Marker", 1);
    body->SetPropertyBlock(block);
    runner->StepFrames(3);
    EXPECT_TRUE(body->PropertyBlock().HasFloat(Hash::StringToId("_Marker")));

    // A fade that has arrived must start again on death, this time down to no green and no blue
    // glow.
    enemy->Death();
    RunSeconds(2);
    EXPECT_NEAR(base().g, 0, 0.002f);
    EXPECT_NEAR(body->PropertyBlock().GetColor(PowerColorSwitcher::EmissionColor).b, 0, 0.002f);
}
