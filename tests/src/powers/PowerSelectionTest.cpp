/*
 * Checks the bar on which the player picks a power: the highlight, the button scaling, the
 * announcement to listeners, the tutorial hints per level and the layout of the buttons. The
 * fixture builds a bar by hand and keeps its buttons, highlights and hands in arrays indexed by
 * power, so expectations can be written as rows of five flags. The tutorial tests set the chosen
 * level first and then call the help method, which reads it. Level, stored keys and events are
 * global state, so the cases reset what they depend on.
 */
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameplayController.h"
#include "src/game/StoredKeys.h"
#include "src/powers/PlayerEvents.h"
#include "src/powers/PowerSelection.h"
#include "tests/src/powers/PowersFixture.h"

using namespace Engine;

namespace {

// Fire, Water, Leaf, Stone, Thunder.
using Flags = std::array<bool, Orb::PowersCount>;

}  // namespace

class PowerSelectionTest : public PowersFixture {
protected:
    void SetUp() override {
        PowersFixture::SetUp();
        GameObject* bar = GameObject::Create("PowerBar");
        selection = bar->AddComponent<PowerSelection>();
        // Pointers to the component's own fields, in the order of the powers, let one loop fill
        // them. Both lists must keep the same order, or a button would be paired with the hand of
        // another power.
        Ref<GameObject>* buttonFields[] = {&selection->fireButton, &selection->waterButton,
                                           &selection->leafButton, &selection->stoneButton,
                                           &selection->thunderButton};
        Ref<GameObject>* handFields[] = {&selection->fireHandTutorial, &selection->waterHandTutorial,
                                         &selection->leafHandTutorial, &selection->stoneHandTutorial,
                                         &selection->thunderHandTutorial};
        for (int i = 0; i < Orb::PowersCount; ++i) {
            GameObject* button = GameObject::Create("Button" + std::to_string(i));
            button->GetTransform().SetParent(&bar->GetTransform());
            // Starts away from 1 so that the tween back to normal size can be seen.
            button->GetTransform().SetLocalScale({1.3f, 1.3f, 1.3f});
            // No field of the selection is given the highlight, unlike the hand, so it has to be
            // found from the button it hangs under.
            GameObject* highlight = GameObject::Create("Highlight");
            highlight->GetTransform().SetParent(&button->GetTransform());
            GameObject* hand = GameObject::Create("Hand");
            hand->GetTransform().SetParent(&button->GetTransform());
            button->AddComponent<Image>();
            buttons[i] = button->AddComponent<Button>();
            *buttonFields[i] = button;
            *handFields[i] = hand;
            highlights[i] = highlight;
            handObjects[i] = hand;
        }
    }

    // Reads each hand's own active flag, whatever the state of its parents.
    Flags HandsShown() const {
        Flags shown{};
        for (int i = 0; i < Orb::PowersCount; ++i) shown[i] = handObjects[i]->ActiveSelf();
        return shown;
    }
    Flags Interactable() const {
        Flags on{};
        for (int i = 0; i < Orb::PowersCount; ++i) on[i] = buttons[i]->Interactable();
        return on;
    }

    PowerSelection* selection = nullptr;
    std::array<Button*, Orb::PowersCount> buttons{};
    std::array<GameObject*, Orb::PowersCount> highlights{};
    std::array<GameObject*, Orb::PowersCount> handObjects{};
};

TEST_F(PowerSelectionTest, SelectingMovesTheHighlightTweensEveryButtonAndAnnouncesThePower) {
    int waterSelections = 0;
    struct Listener : Component {
        int* count = nullptr;
        void Heard() { ++*count; }
    };
    ComponentRegistry::Register<Listener>("SelectionListener");
    auto* listener = GameObject::Create("Listener")->AddComponent<Listener>();
    listener->count = &waterSelections;
    PlayerEvents::OnWaterPowerSelect.Add(listener, &Listener::Heard);

    // Fire goes first so that the highlight has to move. Its announcement is a separate event and
    // does not count for water.
    selection->SetFirePower();
    selection->SetWaterPower();
    // Long enough for the scale tweens to settle at 1.
    runner->RunSeconds(0.3f);
    // The event outlives this test, and the listener writes through a pointer to a local counter,
    // so it must not stay subscribed.
    PlayerEvents::OnWaterPowerSelect.Remove(listener, &Listener::Heard);

    EXPECT_EQ(waterSelections, 1);
    for (int i = 0; i < Orb::PowersCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(highlights[i]->ActiveSelf(), i == 1);
        EXPECT_NEAR(buttons[i]->GetTransform().LocalScale().x, 1, 1e-4f);
    }
}

TEST_F(PowerSelectionTest, TheFirstSceneBarStaysTheInstance) {
    EXPECT_EQ(PowerSelection::Instance(), selection);
    // No frame is stepped before the check, so merely adding a second bar must not take over the
    // instance.
    auto* second = GameObject::Create("SecondBar")->AddComponent<PowerSelection>();
    EXPECT_NE(PowerSelection::Instance(), second);
}

TEST_F(PowerSelectionTest, FireButtonHelpShowsTheTutorialHandOfTheLevel) {
    struct Case {
        int level;
        Flags hands;
        Flags interactable;
    };
    const Case cases[] = {
        {1, {true, false, false, false, false}, {true, false, true, true, true}},
        {2, {true, false, false, false, false}, {true, false, true, true, true}},
        {3, {false, true, false, false, false}, {true, true, false, true, true}},
        {4, {false, false, false, false, false}, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Switching everything on first means that whatever is off afterwards was turned off by
        // this call and not by the previous level. Level 4 relies on this for its buttons: level 3
        // has just locked Leaf.
        for (int i = 0; i < Orb::PowersCount; ++i) {
            handObjects[i]->SetActive(true);
            buttons[i]->SetInteractable(true);
        }
        GameplayController::SetSelectedVisualLevel(c.level);
        selection->FireButtonHelp();
        EXPECT_EQ(HandsShown(), c.hands);
        EXPECT_EQ(Interactable(), c.interactable);
    }
}

class Level1HelpTest : public PowerSelectionTest {
protected:
    // An enemy with a hidden help marker.
    EnemyController* Enemy(const std::string& name, Orb::PowersType power, bool withHelp = true) {
        GameObject* object = GameObject::Create(name);
        EnemyController* enemy = WatchingEnemy(*object, power);
        // Undoes the disabling done by WatchingEnemy, so the tutorial meets an enabled enemy.
        enemy->SetEnabled(true);
        // Never started: the tutorial only reads its power and marker.
        object->SetActive(true);
        if (withHelp) {
            GameObject* help = GameObject::Create(name + "Help");
            // Hidden at first, so a visible marker can only come from the tutorial.
            help->SetActive(false);
            enemy->Help = help;
        }
        return enemy;
    }
    LogCapture log;
};

TEST_F(Level1HelpTest, ChoosesTheFirstSuitableEnemyOfTheLevel) {
    struct Case {
        int level;
        // With -1 the comparison below matches neither enemy, so both markers must stay hidden.
        int chosen;  // index in (water, fire), -1 none
        const char* line;
    };
    const Case cases[] = {{2, 1, "udhar"}, {3, 0, "udhar3"}, {4, -1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        log.Clear();
        // A case that finds an enemy stores 1 here, which would otherwise carry over into the next
        // one.
        StoredKeys::FirstEnemyDone.Set(0);
        for (GameObject* hand : handObjects) hand->SetActive(true);
        EnemyController* enemies[] = {Enemy("WaterEnemy", Orb::PowersType::Water),
                                      Enemy("FireEnemy", Orb::PowersType::Fire)};
        GameplayController::SetSelectedVisualLevel(c.level);
        selection->Level1Help();
        for (int i = 0; i < 2; ++i) EXPECT_EQ(enemies[i]->Help->ActiveSelf(), i == c.chosen);
        if (c.chosen >= 0) {
            // The last line is WaterEnemy at both levels, even at level 2 where the fire enemy's
            // marker is shown, so it does not name the chosen enemy.
            EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Here", c.line, "WaterEnemy"}));
            EXPECT_EQ(HandsShown(), Flags{});
            EXPECT_EQ(StoredKeys::FirstEnemyDone.Get(), 1);
        } else {
            EXPECT_TRUE(log.Texts().empty());
            // Where no enemy is chosen, the call leaves the hands exactly as they were.
            EXPECT_EQ(HandsShown(), (Flags{true, true, true, true, true}));
        }
        for (EnemyController* enemy : enemies) {
            // The marker is a separate object reached through the enemy, so it goes first. Enemies
            // left over would be candidates in the next case.
            DestroyImmediate(enemy->Help.Get());
            DestroyImmediate(&enemy->GetGameObject());
        }
    }
}

TEST_F(Level1HelpTest, WithoutAHelpMarkerNothingIsStored) {
    Enemy("Plain", Orb::PowersType::Fire, false);
    GameplayController::SetSelectedVisualLevel(1);
    selection->Level1Help();
    // The hands are hidden even when there is no marker to show; only the stored key depends on
    // the marker.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Here"});
    EXPECT_EQ(HandsShown(), Flags{});
    EXPECT_EQ(StoredKeys::FirstEnemyDone.Get(), 0);
}

TEST_F(PowerSelectionTest, ShownButtonsSitCentredWithoutTheHoleOfAHiddenOne) {
    selection->spacing = 200;
    std::array<RectTransform*, Orb::PowersCount> rects{};
    for (int i = 0; i < Orb::PowersCount; ++i)
        rects[i] = buttons[i]->GetGameObject().AddComponent<RectTransform>();
    struct Case {
        Flags shown;
        std::array<float, Orb::PowersCount> x;  // where shown
    };
    // An odd count puts the first shown button in the middle and the others alternately left and
    // right, one spacing further out per pair: Fire 0, Water -200, Leaf 200, Stone -400, Thunder
    // 400. Two buttons straddle the middle at half a spacing, -100 and 100. Zeros of hidden
    // buttons are fillers.
    const Case cases[] = {
        {{true, false, false, false, false}, {0, 0, 0, 0, 0}},
        {{false, true, true, false, false}, {0, -100, 100, 0, 0}},
        {{true, true, true, false, false}, {0, -200, 200, 0, 0}},
        {{true, true, true, true, true}, {0, -200, 200, -400, 400}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < Orb::PowersCount; ++i) buttons[i]->GetGameObject().SetActive(c.shown[i]);
        // The layout follows the active flags only once a frame has run.
        runner->StepFrames(1);
        for (int i = 0; i < Orb::PowersCount; ++i) {
            // The position of a hidden button is left open.
            if (c.shown[i]) {
                EXPECT_FLOAT_EQ(rects[i]->anchoredPosition.x, c.x[i]) << "button " << i;
            }
        }
    }
}
