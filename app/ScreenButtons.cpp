/*
 * Works out which buttons a tap would reach at this moment and queues taps on them. TapPoint is
 * the test the rest leans on: it checks the button's state, the screen's bounds and what lies on
 * top at the centre. The searches gather candidates from the object tree or from the game's own
 * button lists and keep the first that passes. Nothing is cached, so an answer holds only until
 * the interface changes.
 */
#include "ScreenButtons.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "src/game/GameplayController.h"
#include "src/game/UIManager.h"
#include "src/powers/PowerSelection.h"

using namespace Engine;

namespace {

// Whether the text contains the word, in any case; compared in place, as the bot asks every frame.
bool Contains(std::string_view text, std::string_view word) {
    // std::tolower is undefined for negative values other than EOF, so the characters pass through
    // unsigned char first.
    const auto same = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    // An empty word is in every text, even an empty one, where std::search would return the end
    // and read as no match.
    return word.empty() ||
           std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

bool Mentions(const Button& button, std::string_view word) {
    if (Contains(button.GetGameObject().Name(), word)) return true;
    return std::any_of(button.onClick.calls.begin(), button.onClick.calls.end(),
                       [&](const PersistentCall& call) { return Contains(call.method, word); });
}

bool TakesTaps(const Button& button) {
    return button.IsActiveAndEnabled() && button.Interactable();
}

Button* ButtonOf(GameObject* object) {
    if (!object) return nullptr;
    // A button on the object itself wins over one further down.
    if (auto* button = object->GetComponent<Button>()) return button;
    return object->GetComponentInChildren<Button>();
}

// Every object that may carry a power's button: the screen's lists for both bars, then the bar's own.
std::vector<GameObject*> PowerButtonObjects(Orb::PowersType power) {
    std::vector<GameObject*> objects;
    if (GameplayController* game = GameplayController::Instance(); game && game->UIManager()) {
        const UIManager& ui = *game->UIManager();
        // The power's number picks the list, so the order here and in the bar's array below must
        // follow the values of Orb::PowersType.
        const UIManager::Objects* lists[] = {&ui.Firebutton, &ui.Waterbutton, &ui.Leafbutton, &ui.Stonebutton,
                                             &ui.Thunderbutton};
        for (const Ref<GameObject>& o : *lists[static_cast<int>(power)]) objects.push_back(o.Get());
    }
    if (PowerSelection* bar = PowerSelection::Instance()) {
        const Ref<GameObject>* buttons[] = {&bar->fireButton, &bar->waterButton, &bar->leafButton,
                                            &bar->stoneButton, &bar->thunderButton};
        objects.push_back(buttons[static_cast<int>(power)]->Get());
    }
    return objects;
}

}  // namespace

std::optional<Vector2> ScreenButtons::TapPoint(const Button& button) {
    if (!TakesTaps(button)) return std::nullopt;
    const auto* rect = button.GetGameObject().GetComponent<RectTransform>();
    const UiSystem* ui = World::Current().FindSystem<UiSystem>();
    if (!rect || !ui) return std::nullopt;
    const Vector2 centre = rect->ScreenRect().Center();
    if (centre.x < 0 || centre.y < 0 || centre.x > Screen::Width() || centre.y > Screen::Height())
        return std::nullopt;
    // The topmost graphic may be the button's own label or icon, so its nearest button up the tree
    // is compared rather than the graphic itself. A cover over the centre rules the button out
    // even if its edges stay visible.
    const Graphic* top = ui->Raycast(centre);
    if (!top || top->GetGameObject().GetComponentInParent<Button>() != &button) return std::nullopt;
    return centre;
}

Button* ScreenButtons::Find(const GameObject* root, const Filter& filter) {
    Button* found = nullptr;
    auto consider = [&](Button* button) {
        // Whether it takes taps first: a panel coming in shows its buttons before they do, frame after frame.
        if (!found && button && TakesTaps(*button) && filter(*button) && TapPoint(*button)) found = button;
        return found != nullptr;
    };
    if (root) {
        for (Button* button : root->GetComponentsInChildren<Button>()) {
            if (consider(button)) break;
        }
    } else {
        World::Current().ForEachObject([&](GameObject& o) { return consider(o.GetComponent<Button>()); });
    }
    return found;
}

ScreenButtons::Filter ScreenButtons::Named(std::initializer_list<std::string_view> words,
                                           std::initializer_list<std::string_view> excluded) {
    // The array behind an initializer_list can end with the call, so the views are copied into the
    // filter. The characters are not, so the words must outlive it, as string literals do.
    std::vector<std::string_view> take(words), skip(excluded);
    return [take, skip](const Button& button) {
        auto mentions = [&](std::string_view w) { return Mentions(button, w); };
        // With no words to take, any_of is false and the filter accepts nothing.
        return std::any_of(take.begin(), take.end(), mentions) &&
               std::none_of(skip.begin(), skip.end(), mentions);
    };
}

Button* ScreenButtons::PowerButton(Orb::PowersType power) {
    for (GameObject* object : PowerButtonObjects(power)) {
        Button* button = ButtonOf(object);
        if (button && TapPoint(*button)) return button;
    }
    return nullptr;
}

std::vector<Button*> ScreenButtons::PowerButtonsLeftToRight() {
    std::vector<std::pair<float, Button*>> shown;
    for (int p = 0; p < Orb::PowersCount; ++p) {
        Button* button = PowerButton(static_cast<Orb::PowersType>(p));
        // PowerButton returned it only after TapPoint gave a value, and nothing changes in
        // between, so the dereference holds.
        if (button) shown.emplace_back(TapPoint(*button)->x, button);
    }
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Button*> buttons;
    for (const auto& entry : shown) buttons.push_back(entry.second);
    return buttons;
}

const GameObject* ScreenButtons::GameplayPanel() {
    const GameplayController* game = GameplayController::Instance();
    const UIManager* ui = game ? game->UIManager() : nullptr;
    return ui ? ui->gameplayPanel.Get() : nullptr;
}

Button* ScreenButtons::PauseButton() {
    const GameObject* panel = GameplayPanel();
    // "UnPause" contains "Pause", so without the exclusion a button bound to UnPause would match
    // too.
    return panel ? Find(panel, Named({"Pause"}, {"UnPause"})) : nullptr;
}

bool ScreenButtons::Tap(const Button& button) {
    const std::optional<Vector2> point = TapPoint(button);
    if (point) Input::InjectTap(*point);
    return point.has_value();
}
