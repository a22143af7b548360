/*
 * Runs the bar of power buttons and the tutorial hints of the early levels. Update centres the
 * buttons that are shown, Select restyles the bar and then announces the choice through
 * PlayerEvents, and the help methods pick hands or an enemy's hint by the selected visual level.
 * Buttons and Hands return their objects in PowersType order, which lets Select use the enum value
 * as an index. Unset buttons and hands are skipped throughout. The first bar enabled becomes the
 * shared instance and keeps that place while it exists.
 */
#include "src/powers/PowerSelection.h"

#include <array>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/enemies/EnemyController.h"
#include "src/game/GameplayController.h"
#include "src/game/StoredKeys.h"
#include "src/powers/PlayerEvents.h"

using namespace Engine;

void PowerSelection::Describe(FieldBuilder<PowerSelection>& f) {
    f.Field("fireButton", &PowerSelection::fireButton)
        .Field("waterButton", &PowerSelection::waterButton)
        .Field("leafButton", &PowerSelection::leafButton)
        .Field("stoneButton", &PowerSelection::stoneButton)
        .Field("thunderButton", &PowerSelection::thunderButton)
        .Field("nonSelectedScale", &PowerSelection::nonSelectedScale)
        .Field("selectionScale", &PowerSelection::selectionScale)
        .Field("fireHandTutorial", &PowerSelection::fireHandTutorial)
        .Field("waterHandTutorial", &PowerSelection::waterHandTutorial)
        .Field("leafHandTutorial", &PowerSelection::leafHandTutorial)
        .Field("stoneHandTutorial", &PowerSelection::stoneHandTutorial)
        .Field("thunderHandTutorial", &PowerSelection::thunderHandTutorial)
        .Field("spacing", &PowerSelection::spacing);
}

void PowerSelection::OnEnable() {
    if (!_instance) _instance = this;
}

void PowerSelection::Update() {
    // The shown buttons sit centred side by side, so that a button a level hides leaves no hole.
    if (spacing <= 0) return;
    std::array<RectTransform*, Orb::PowersCount> shown{};
    size_t count = 0;
    // This is the order on screen from left to right, which differs from the PowersType order that
    // Buttons uses.
    for (GameObject* button :
         {stoneButton.Get(), waterButton.Get(), fireButton.Get(), leafButton.Get(), thunderButton.Get()}) {
        // Only the button's own switch counts here, so a hidden parent does not change the layout.
        if (!button || !button->ActiveSelf()) continue;
        if (auto* rect = button->GetComponent<RectTransform>()) shown[count++] = rect;
    }
    // The row is centred on 0: with spacing 100, three buttons sit at -100, 0 and 100, and four at
    // -150, -50, 50 and 150. With none shown, count - 1 wraps round to a huge number, but the loop
    // below then does not run and x goes unused.
    float x = -spacing * static_cast<float>(count - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        shown[i]->anchoredPosition.x = x;
        x += spacing;
    }
}

// The order must match the numeric values of PowersType, because Select indexes this array with
// them.
std::array<GameObject*, Orb::PowersCount> PowerSelection::Buttons() const {
    return {fireButton.Get(), waterButton.Get(), leafButton.Get(), stoneButton.Get(), thunderButton.Get()};
}

std::array<GameObject*, Orb::PowersCount> PowerSelection::Hands() const {
    return {fireHandTutorial.Get(), waterHandTutorial.Get(), leafHandTutorial.Get(), stoneHandTutorial.Get(),
            thunderHandTutorial.Get()};
}

void PowerSelection::Select(Orb::PowersType power) {
    const auto buttons = Buttons();
    // The chosen button is scaled like the rest; the highlight set below is what tells it apart.
    for (GameObject* button : buttons) {
        if (button) Tween::Scale(button, nonSelectedScale, scaleTime);
    }
    const int selected = static_cast<int>(power);
    auto setHighlight = [&](int index, bool on) {
        GameObject* button = buttons[index];
        // The highlight is by convention the button's first child, so reordering the children
        // changes what is switched. A button without children is passed over.
        if (button && !button->GetTransform().Children().empty()) {
            button->GetTransform().Children()[0]->GetGameObject().SetActive(on);
        }
    };
    setHighlight(selected, true);
    for (int i = 0; i < Orb::PowersCount; ++i) {
        if (i != selected) setHighlight(i, false);
    }
    // The announcement comes last, so listeners run when the highlights have already been
    // switched.
    switch (power) {
        case Orb::PowersType::Fire:
            PlayerEvents::SelectFirePower();
            break;
        case Orb::PowersType::Water:
            PlayerEvents::SelectWaterPower();
            break;
        case Orb::PowersType::Leaf:
            PlayerEvents::SelectLeafPower();
            break;
        case Orb::PowersType::Stone:
            PlayerEvents::SelectStonePower();
            break;
        case Orb::PowersType::Thunder:
            PlayerEvents::SelectThunderPower();
            break;
    }
}

void PowerSelection::SetHandsShown(std::initializer_list<GameObject*> hands, bool shown) {
    for (GameObject* hand : hands) {
        if (hand) hand->SetActive(shown);
    }
}

void PowerSelection::SetButtonOfHandInteractable(GameObject* hand, bool interactable) {
    // The button is looked up on the hand's parent, so a hand moved elsewhere in the hierarchy no
    // longer controls it.
    if (!hand || !hand->GetTransform().Parent()) return;
    if (auto* button = hand->GetTransform().Parent()->GetGameObject().GetComponent<Button>()) {
        button->SetInteractable(interactable);
    }
}

void PowerSelection::FireButtonHelp() {
    // The names bind by position, so they must follow the order in which Hands lists its entries.
    const auto [fire, water, leaf, stone, thunder] = Hands();
    const int level = GameplayController::SelectedVisualLevel();
    // Levels 1 and 2 point at fire and block the water button; level 3 points at water and blocks
    // leaf. Other levels hide every hand and leave the buttons' interactable state alone.
    if (level == 1 || level == 2) {
        SetHandsShown({fire}, true);
        SetHandsShown({water, leaf, stone, thunder}, false);
        SetButtonOfHandInteractable(water, false);
        return;
    }
    SetHandsShown({fire}, false);
    if (level == 3) {
        SetHandsShown({water}, true);
        SetHandsShown({leaf, stone, thunder}, false);
        SetButtonOfHandInteractable(leaf, false);
    } else {
        SetHandsShown({water, leaf, stone, thunder}, false);
    }
}

void PowerSelection::Level1Help() {
    const int level = GameplayController::SelectedVisualLevel();
    // Outside levels 1 to 3 the hands stay as they are, since the return comes before they are
    // hidden.
    if (level < 1 || level > 3) return;
    Log::Info("Here");
    const auto [fire, water, leaf, stone, thunder] = Hands();
    SetHandsShown({fire, water, leaf, stone, thunder}, false);

    // Enemies are gathered first and acted on afterwards, so no object is activated during the
    // walk over the world.
    std::vector<EnemyController*> enemies;
    World::Current().ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        for (auto* enemy : object.GetComponents<EnemyController>()) {
            if (enemy->IsActiveAndEnabled()) enemies.push_back(enemy);
        }
        return false;
    });
    for (EnemyController* enemy : enemies) {
        if (!enemy->Help) continue;
        const bool fireEnemy = enemy->powerType == Orb::PowersType::Fire;
        const bool waterOnLevel3 = enemy->powerType == Orb::PowersType::Water && level == 3;
        // Fire enemies qualify on all three levels, water ones only on level 3. The first match in
        // walk order wins, so a water enemy can come before a fire one there.
        if (!fireEnemy && !waterOnLevel3) continue;
        Log::Info(fireEnemy ? "udhar" : "udhar3");
        // Names the scene's first enemy, which need not be the chosen one.
        Log::Info(enemies.front()->GetGameObject().Name());
        enemy->Help->SetActive(true);
        // Stored only when a hint was really shown; if no enemy qualifies, the key is left
        // untouched.
        StoredKeys::FirstEnemyDone.Set(1);
        return;
    }
}

void PowerSelection::MoveObj() {
    Tween::MoveY(&GetGameObject(), 0, 0.1f);
}
