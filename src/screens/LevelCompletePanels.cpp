/*
 * Runs the win screen's display. Enabling it picks the old or new panel by visual level, stores
 * the award in LevelCoins and fills the labels. While the new panel is visible, each update reads
 * the needle's angle, multiplies the stored award and saves the product in MultipleCoinsText. The
 * coin flight then counts the wallet labels up, using the label texts themselves as its running
 * total, so those must hold plain whole numbers.
 */
#include "src/screens/LevelCompletePanels.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiActions.h"
#include "src/game/CoinsManager.h"
#include "src/game/GameplayController.h"
#include "src/game/InterfaceSound.h"
#include "src/game/StoredKeys.h"
#include "src/game/UIManager.h"
#include "src/screens/PanelButtons.h"

using namespace Engine;

namespace {

Text* LabelOf(const Ref<GameObject>& object) {
    return object ? object->GetComponent<Text>() : nullptr;
}

void Write(Text* label, int32_t value) {
    if (label) label->text = std::to_string(value);
}

// The whole label as a base-10 integer; empty when it holds anything else.
std::optional<int32_t> ReadNumber(const Text* label) {
    if (!label) return std::nullopt;
    int32_t value = 0;
    const std::string& s = label->text;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character that does not fit, so the end check is what rejects
    // a text such as "100 coins", which would otherwise read as 100.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

void LevelCompletePanels::Describe(FieldBuilder<LevelCompletePanels>& f) {
    f.Field("oldPanel", &LevelCompletePanels::oldPanel)
        .Field("newPanel", &LevelCompletePanels::newPanel)
        .Field("Arrow", &LevelCompletePanels::Arrow)
        .Field("noThanks", &LevelCompletePanels::noThanks)
        .Field("lvlCompleteCoinsoldPanel", &LevelCompletePanels::lvlCompleteCoinsoldPanel)
        .Field("lvlCompleteCoinsnewPanel", &LevelCompletePanels::lvlCompleteCoinsnewPanel)
        .Field("lvlCompleteCoinsNewPanelRewarded", &LevelCompletePanels::lvlCompleteCoinsNewPanelRewarded)
        .Field("multipleCoinsTxt", &LevelCompletePanels::multipleCoinsTxt)
        .Field("CoinsMove", &LevelCompletePanels::CoinsMove)
        .Field("CoinsMoveNewPanel", &LevelCompletePanels::CoinsMoveNewPanel)
        .Field("CoinsMoveDelay", &LevelCompletePanels::CoinsMoveDelay)
        .Field("IncrementalCoinsTextoldPAnel", &LevelCompletePanels::IncrementalCoinsTextoldPAnel)
        .Field("IncrementalCoinsTextnewPAnel", &LevelCompletePanels::IncrementalCoinsTextnewPAnel);
}

void LevelCompletePanels::RegisterUiActions() {
    UiActions::Register<LevelCompletePanels>("CoinsMovement", &LevelCompletePanels::CoinsMovement);
}

int32_t LevelCompletePanels::MultiplierAt(float z) {
    // The dial's segments: the bounds are exact, and which side is inclusive differs between them.
    if ((z >= 0 && z <= 20) || (z > 125 && z < 150)) return 2;
    if ((z > 20 && z < 40) || (z >= 103.5f && z <= 125)) return 3;
    if ((z >= 40 && z <= 62.5f) || (z > 82.5f && z < 103.5f)) return 4;
    if (z > 62.5f && z <= 82.5f) return 5;
    return 1;
}

void LevelCompletePanels::OnEnable() {
    // A panel enabled later does not replace the instance while the stored reference still holds.
    if (!_instance) _instance = this;
    if (GameplayController::SelectedVisualLevel() <= LastOldPanelLevel) {
        ShowOldPanel();
    } else {
        ShowNewPanel();
    }
    // The award must be stored before the labels are written and before the first needle check,
    // since both read it back from LevelCoins.
    StoredKeys::LevelCoins.Set(StoredKeys::MultipleCoins.Get() == 1 ? RaisedAward : Award);
    const int32_t award = StoredKeys::LevelCoins.Get();
    Write(LabelOf(lvlCompleteCoinsoldPanel), award);
    Write(LabelOf(lvlCompleteCoinsnewPanel), award);
    const int32_t wallet = CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins);
    Write(IncrementalCoinsTextoldPAnel.Get(), wallet);
    Write(IncrementalCoinsTextnewPAnel.Get(), wallet);
}

void LevelCompletePanels::ShowOldPanel() {
    UIManager::SetActive(newPanel, false);
    if (Arrow) Arrow->GetGameObject().SetActive(false);
    UIManager::SetActive(noThanks, false);
    UIManager::SetActive(oldPanel, true);
}

void LevelCompletePanels::ShowNewPanel() {
    UIManager::SetActive(oldPanel, false);
    UIManager::SetActive(newPanel, true);
    if (Arrow) {
        Arrow->GetGameObject().SetActive(true);
        if (auto* swing = Arrow->GetGameObject().GetComponent<TweenAnimation>()) swing->Play();
    }
    if (noThanks) {
        // Hidden at once, then grown in after a while, so that the rewarded choice is seen first.
        noThanks->SetActive(true);
        // Both tweens are started together; the shrink lasts 0.01 seconds and the growth waits 3,
        // so they never pull at the scale at the same time.
        Tween::Scale(noThanks.Get(), Vector3(0), NoThanksShrinkTime);
        Tween::Scale(noThanks.Get(), Vector3(1), NoThanksGrowTime).SetDelay(NoThanksDelay);
    }
}

void LevelCompletePanels::Update() {
    // Once the new panel is hidden the amount is no longer refreshed, so the last stored product
    // stands.
    if (newPanel && newPanel->ActiveInHierarchy()) CheckNeedleRotation();
}

void LevelCompletePanels::CheckNeedleRotation() {
    if (!Arrow) return;
    const int32_t multiplier = MultiplierAt(Arrow->LocalEulerAngles().z);
    // A tick each time the needle swings into another segment of the dial.
    if (multiplier != _needleMultiplier) {
        // MultiplierAt never returns 0, so 0 means that no segment has been read yet, and the
        // first reading makes no tick.
        if (_needleMultiplier != 0) PlayInterfaceSound(*this, "needle_tick");
        _needleMultiplier = multiplier;
    }
    // An award of 200 under a needle at 30 degrees gives 200 * 3 = 600.
    const int32_t amount = StoredKeys::LevelCoins.Get() * multiplier;
    Write(multipleCoinsTxt.Get(), amount);
    StoredKeys::MultipleCoinsText.Set(amount);
}

void LevelCompletePanels::OnDisable() {
    PanelButtons::ReenableFirstButton(GetGameObject());
}

void LevelCompletePanels::CoinsMovement() {
    StartRoutine(CoinMoveEnable());
}

void LevelCompletePanels::CoinsMovementRewarded() {
    StartRoutine(CoinMoveEnableRewarded());
}

Routine LevelCompletePanels::CoinMoveEnable() {
    return CoinFlight(IncrementalCoinsTextoldPAnel, lvlCompleteCoinsoldPanel);
}

Routine LevelCompletePanels::CoinMoveEnableRewarded() {
    return CoinFlight(IncrementalCoinsTextnewPAnel, lvlCompleteCoinsNewPanelRewarded);
}

// `figure` is the wallet label that is read back on each step and `amount` holds the label with
// the award. The two callers differ only in this pair.
Routine LevelCompletePanels::CoinFlight(Ref<Text> figure, Ref<GameObject> amount) {
    // The award is on its way: a second press would pay it twice.
    for (Button* button : GetGameObject().GetComponentsInChildren<Button>()) button->SetInteractable(false);
    // The loop uses one index for both lists, so unequal lengths would run past the end of the
    // shorter one.
    if (CoinsMove.size() != CoinsMoveNewPanel.size()) {
        Log::Error("LevelCompletePanels: CoinsMove and CoinsMoveNewPanel differ in length");
        co_return;
    }
    for (size_t i = 0; i < CoinsMove.size(); ++i) {
        UIManager::SetActive(CoinsMove[i], true);
        UIManager::SetActive(CoinsMoveNewPanel[i], true);
        const std::optional<int32_t> shown = ReadNumber(figure.Get());
        const std::optional<int32_t> award = ReadNumber(LabelOf(amount));
        if (!shown || !award) {
            Log::Error("LevelCompletePanels: the coin flight's labels do not hold whole numbers");
            co_return;
        }
        // With a wallet of 250 and an award of 100, the steps show 260, 270 and so on, reaching
        // 350 after ten coins. The list length sets the number of steps, and integer division
        // drops any remainder: an award of 105 also adds 10 a step.
        const int32_t value = *shown + *award / CoinFlightParts;
        // Both labels are written whichever one is `figure`, so the two panels agree and the next
        // step reads the raised value.
        Write(IncrementalCoinsTextoldPAnel.Get(), value);
        Write(IncrementalCoinsTextnewPAnel.Get(), value);
        PlayInterfaceSound(*this, "coin_tick");
        // The wait also follows the last coin, so the routine ends one delay after it appears.
        co_await WaitSeconds(CoinsMoveDelay);
    }
}
