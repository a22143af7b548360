/*
 * Checks the two player switches, vibration and colour-blind cues, by what they change in play and
 * by how they read back from the settings store. The first three tests set a switch with
 * PlayerSettings::Set, step frames so that the components can react, then read the log or the
 * symbol renderers. The last test spawns no enemy and compares IsOn with the store after several
 * kinds of change. A setting written in one step is still there in the next, so the order of steps
 * within a test matters.
 */
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"
#include "src/game/PlayerSettings.h"
#include "src/powers/PowerSymbol.h"
#include "tests/src/enemies/EnemiesFixture.h"

using namespace Engine;
using Setting = PlayerSettings::Setting;
using Power = Orb::PowersType;

namespace {

class EnemySettingsTest : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadArena();
    }

    // What each symbol of the enemy draws: its picture's name, or "" while it is hidden.
    static std::vector<std::string> Drawn(const EnemyController& enemy) {
        std::vector<std::string> drawn;
        for (PowerSymbol* cue : enemy.GetGameObject().GetComponentsInChildren<PowerSymbol>()) {
            const MeshRenderer* symbol = cue->symbol.Get();
            // The symbol and its backing must both be enabled; a cue with just one of them left on
            // reads as hidden.
            const bool shown = symbol && symbol->Enabled() && cue->backing && cue->backing->Enabled();
            auto texture = symbol ? symbol->PropertyBlock().GetTexture(Shader::MainTex) : nullptr;
            // A hidden cue still adds an entry, so the result has one element per PowerSymbol and
            // a test can tell a hidden cue from a missing one.
            drawn.push_back(shown && texture ? texture->name : "");
        }
        return drawn;
    }
};

}  // namespace

TEST_F(EnemySettingsTest, TheVibrationSwitchDecidesWhetherAHitPulsesTheDevice) {
    for (bool on : {true, false}) {
        PlayerSettings::Set(Setting::Vibration, on);
        EnemyController* enemy = Spawn("IdleEnemy", {0, 0, 8});
        runner->StepFrames(2);
        // Opened after the spawn and anew in each pass, so the count covers this one hit and not
        // the pass before.
        LogCapture log;
        enemy->Death();
        EXPECT_EQ(log.Count("haptic: rigid impact"), on ? 1 : 0) << "vibration " << on;
        EXPECT_TRUE(enemy->IsDead()) << "the hit itself lands either way";
    }
}

TEST_F(EnemySettingsTest, CuesShowThePowersSymbolOnTheChestAndOverTheHeadWhileTheyAreOn) {
    EnemyController* enemy = Spawn("IdleEnemy", {0, 0, 8});
    enemy->powerType = Power::Leaf;
    // With a hit strength of 2 the first Death() below only knocks the enemy down, and the second
    // one kills it.
    enemy->hitStrength = 2;
    runner->StepFrames(2);
    EXPECT_EQ(Drawn(*enemy), std::vector<std::string>({"", ""})) << "off on a fresh store";

    PlayerSettings::Set(Setting::ColourBlindCues, true);
    runner->StepFrames(1);
    EXPECT_EQ(Drawn(*enemy), std::vector<std::string>({"leaf", "leaf"}));

    // A change of power changes the symbol with it; the head's symbol turns to the lens.
    enemy->SetPower(Power::Water);
    runner->StepFrames(1);
    EXPECT_EQ(Drawn(*enemy), std::vector<std::string>({"water", "water"}));
    auto* head = enemy->GetTransform().Find("Hips/Spine/Chest/Head/HeadCue");
    ASSERT_NE(head, nullptr);
    // The quad faces along its own up axis, so it looks at the camera when that axis runs against
    // the camera's forward direction and the dot product with -toLens is 1.
    const Vector3 toLens = Camera::Main()->GetTransform().Forward();
    EXPECT_NEAR(glm::dot(head->Up(), -toLens), 1, 1e-4f) << "the quad's face looks at the camera";

    PlayerSettings::Set(Setting::ColourBlindCues, false);
    runner->StepFrames(1);
    EXPECT_EQ(Drawn(*enemy), std::vector<std::string>({"", ""}));

    // A dead enemy has no power left to match.
    PlayerSettings::Set(Setting::ColourBlindCues, true);
    enemy->Death();
    runner->StepFrames(1);
    EXPECT_EQ(Drawn(*enemy), std::vector<std::string>({"water", "water"})) << "knocked down, not dead";
    // Waits past the stand-up time, so that the second hit meets an enemy that is back on its
    // feet.
    runner->RunSeconds(enemy->standUpInSeconds + 4);
    enemy->Death();
    runner->StepFrames(1);
    EXPECT_EQ(Drawn(*enemy), std::vector<std::string>({"", ""}));
}

TEST_F(EnemySettingsTest, EveryOrbCarriesItsOwnPowersSymbolWhileTheCuesAreOn) {
    PlayerSettings::Set(Setting::ColourBlindCues, true);
    for (Power power : {Power::Fire, Power::Water, Power::Leaf, Power::Stone, Power::Thunder}) {
        const std::string name = Orb::PowerName(power);
        GameObject* orb = Instantiate(Template("powers/orbs/" + name + "Orb.json"), Vector3(0, 1, 3),
                                      Quaternion(1, 0, 0, 0));
        orb->GetComponent<Rigidbody>()->SetVelocity(Vector3(0));
        runner->StepFrames(1);
        auto* cue = orb->GetComponentInChildren<PowerSymbol>();
        ASSERT_NE(cue, nullptr) << name;
        EXPECT_EQ(cue->power, power);
        EXPECT_TRUE(cue->symbol->Enabled()) << name;
        EXPECT_EQ(cue->symbol->PropertyBlock().GetTexture(Shader::MainTex)->name,
                  PowerSymbol::SpriteName(power));
        Destroy(orb);
    }
}

TEST_F(EnemySettingsTest, SwitchesReadWhatTheStoreHoldsAfterEveryKindOfChange) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool vibration, cues;
    };
    // The cases run in order on the same settings, and each starts from what the one before left.
    // Writing 1 under the vibration key gives true, true only because the first case had turned
    // the cues on.
    const Case cases[] = {
        {"set through the switches",
         [] {
             PlayerSettings::Set(Setting::Vibration, false);
             PlayerSettings::Set(Setting::ColourBlindCues, true);
         },
         false, true},
        {"written under their keys", [] { PlayerSettings::VibrationOn.Set(1); }, true, true},
        {"a key deleted", [] { PlayerSettings::ColourBlindCues.Clear(); }, true, false},
        {"everything deleted",
         [] {
             // Vibration is on by default, so it is turned off first; otherwise deleting
             // everything would change nothing that the check could see.
             PlayerSettings::Set(Setting::Vibration, false);
             ASSERT_FALSE(PlayerSettings::IsOn(Setting::Vibration));
             Storage::DeleteAll();
         },
         true, false},
        {"another store opened",
         [] {
             PlayerSettings::Set(Setting::Vibration, false);
             // A failed ASSERT here leaves only the lambda; the loop still goes on to its own
             // checks.
             ASSERT_FALSE(PlayerSettings::IsOn(Setting::Vibration));
             Storage::Open(SettingsBackend::Memory);
         },
         true, false},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(PlayerSettings::IsOn(Setting::Vibration), c.vibration) << c.name;
        EXPECT_EQ(PlayerSettings::IsOn(Setting::ColourBlindCues), c.cues) << c.name;
    }
}
