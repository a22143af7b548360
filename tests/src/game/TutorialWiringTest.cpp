/*
 * Checks two links between the game and the player's hands: the walking animation that follows the
 * player's movement, and the tutorial hands that point at the next power button. Both tests start
 * play, add the hand or button objects they need, and remove enemies with the fixture to drive the
 * game on. The first then reads an animator parameter while the player walks and after arrival.
 * The second compares all five hands and their buttons after one removal, for several levels.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationAssets.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "src/game/StoredKeys.h"
#include "src/powers/HandsManager.h"
#include "src/powers/PowerSelection.h"
#include "tests/src/game/GameFixture.h"

using namespace Engine;

class TutorialWiringTest : public GameFixture {
protected:
    // Loads the real hands controller, so the test depends on that file having the parameter that
    // HandsManager sets. A load failure shows as a non-empty error and fails the test here.
    Animator* HandAnimator(GameObject& parent, const char* name) {
        GameObject* hand = GameObject::Create(name);
        hand->GetTransform().SetParent(&parent.GetTransform());
        auto* animator = hand->AddComponent<Animator>();
        std::string error;
        animator->SetRuntimeAnimatorController(
            AnimationAssets::Controller("powers/animation/Hands.json", error));
        EXPECT_EQ(error, "");
        return animator;
    }

    // A bar of power buttons, each with its tutorial hand as a child.
    PowerSelection* Bar() {
        GameObject* bar = GameObject::Create("Bar");
        auto* selection = bar->AddComponent<PowerSelection>();
        // This list and the one below share one order: fire 0, water 1, leaf 2, stone 3, thunder
        // 4. The hand numbers in the test cases are indexes into it.
        Ref<GameObject>* buttons[] = {&selection->fireButton, &selection->waterButton, &selection->leafButton,
                                      &selection->stoneButton, &selection->thunderButton};
        Ref<GameObject>* hands[] = {&selection->fireHandTutorial, &selection->waterHandTutorial,
                                    &selection->leafHandTutorial, &selection->stoneHandTutorial,
                                    &selection->thunderHandTutorial};
        for (int i = 0; i < 5; ++i) {
            GameObject* button = GameObject::Create("Button" + std::to_string(i));
            button->AddComponent<Button>();
            button->GetTransform().SetParent(&bar->GetTransform());
            GameObject* hand = GameObject::Create("Hand" + std::to_string(i));
            hand->GetTransform().SetParent(&button->GetTransform());
            // Hidden from the start, so a hand that is active later was shown by the game.
            hand->SetActive(false);
            *buttons[i] = button;
            *hands[i] = hand;
        }
        return selection;
    }

    // Finds the button from its hand: Bar made the hand a child of the button, so the button sits
    // on the parent.
    static bool Interactable(const Ref<GameObject>& hand) {
        return hand->GetTransform().Parent()->GetGameObject().GetComponent<Button>()->Interactable();
    }
};

TEST_F(TutorialWiringTest, HandsWalkWhileThePlayerWalksAndIdleWhileItStands) {
    StartPlaying();
    GameObject* hands = GameObject::Create("Hands");
    auto* manager = hands->AddComponent<HandsManager>();
    manager->rightHandAnimator = HandAnimator(*hands, "Right");
    manager->leftHandAnimator = HandAnimator(*hands, "Left");
    Player()->handsManager = manager;
    // Reads the right hand's animation number: 0 while idle, 1 while walking.
    const auto gait = [&] { return manager->rightHandAnimator->GetInteger(HandsManager::AnimationId); };
    // Asks for walking while the player stands. The gait must be back at 0 a moment later, since
    // it follows the movement and not the last request.
    manager->PlayWalkingAnimation();
    RunSeconds(0.1f);
    EXPECT_EQ(gait(), 0);

    // After these two removals the player sets off for its next stop.
    KillOne();
    KillOne();
    RunSeconds(0.5f);
    EXPECT_EQ(gait(), 1);
    EXPECT_EQ(manager->leftHandAnimator->GetInteger(HandsManager::AnimationId), 1);
    NavMeshAgent* agent = Player()->agent.Get();
    // Waits until the distance left beyond the stopping distance is within the controller's own
    // tolerance, so the test and the game agree on what arrival means.
    ASSERT_TRUE(runner->RunUntil(
        [&] {
            return agent->RemainingDistance() - agent->StoppingDistance() <=
                   PlayerController::ArrivalTolerance;
        },
        5));
    RunSeconds(0.5f);
    EXPECT_EQ(gait(), 0);
}

TEST_F(TutorialWiringTest, EachRemovalInLevelsTwoAndThreeShowsTheNextPowersHand) {
    struct Case {
        int visualLevel;
        int firstEnemyDone;
        int shownHand;  // -1: none
        int lockedHand;
    };
    // In the first row, level 2 shows hand 1 (water) and locks button 0 (fire); level 3 shows leaf
    // and locks water. The other rows show nothing: the first enemy is not done, or the level is
    // outside two and three.
    const Case cases[] = {{2, 1, 1, 0}, {3, 1, 2, 1}, {2, 0, -1, -1}, {1, 1, -1, -1}, {4, 1, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("visual level " + std::to_string(c.visualLevel) + ", first enemy done " +
                     std::to_string(c.firstEnemyDone));
        NewWorld();
        // As in play: a tutorial level's number goes with its own level.
        GameplayController::SetSelectedLevel(c.visualLevel);
        GameplayController::SetSelectedVisualLevel(c.visualLevel);
        StoredKeys::FirstEnemyDone.Set(c.firstEnemyDone);
        StartPlaying();
        PowerSelection* bar = Bar();
        // The game has to be using this very bar, or the checks below would look at hands that
        // nothing drives.
        ASSERT_EQ(PowerSelection::Instance(), bar);
        const Ref<GameObject> hands[] = {bar->fireHandTutorial, bar->waterHandTutorial, bar->leafHandTutorial,
                                         bar->stoneHandTutorial, bar->thunderHandTutorial};
        KillOne();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(hands[i]->ActiveSelf(), i == c.shownHand) << "hand " << i;
            // With lockedHand at -1 no index matches, so all five buttons must stay usable.
            EXPECT_EQ(Interactable(hands[i]), i != c.lockedHand) << "hand " << i;
        }
    }
}
