#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/powers/Orb.h"

// Finds the buttons a player can see and presses them the way a finger does: a tap injected at the
// button's centre, which the interface delivers at the next frame.
class ScreenButtons {
public:
    using Filter = std::function<bool(const Engine::Button&)>;

    // Where a tap reaches the button: its centre, when it is active, interactable, on the screen and
    // not covered by another widget.
    static std::optional<Engine::Vector2> TapPoint(const Engine::Button& button);
    // The first shown button under `root` (the whole world when null) that the filter takes.
    static Engine::Button* Find(const Engine::GameObject* root, const Filter& filter);
    // A filter for buttons whose bound operations or object name contain one of the words (any case)
    // and none of the excluded ones.
    static Filter Named(std::initializer_list<std::string_view> words,
                        std::initializer_list<std::string_view> excluded = {});
    // The shown button of a power, on whichever bar is up.
    static Engine::Button* PowerButton(Orb::PowersType power);
    // The shown power buttons as the player sees them, left to right.
    static std::vector<Engine::Button*> PowerButtonsLeftToRight();
    // The level's own panel of buttons (pause, tap to start and its offers); null without a level.
    static const Engine::GameObject* GameplayPanel();
    // The shown button that pauses the level; null when none is (already paused, or no level).
    static Engine::Button* PauseButton();
    // Queues a tap on the button; false when it is not shown.
    static bool Tap(const Engine::Button& button);
};
