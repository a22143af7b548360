/*
 * Drives the player's touch input through injected fingers and checks what comes out at the hands:
 * which orb appears, when it leaves and where it flies. A tap travels from the input, where it
 * waits as pending together with its aim, to the caster, which consumes it, holds an orb at the
 * hands and then launches it. Death, a blocked input or a widget under the finger interrupts that
 * path at different points. Frames must be stepped after each injected touch, since the tests read
 * the results only once a frame has run.
 */
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "src/powers/HandsManager.h"
#include "src/powers/PlayerEvents.h"
#include "tests/src/powers/CastingFixture.h"

using namespace Engine;

class CastingTest : public CastingFixture {};

TEST_F(CastingTest, AHeldFingerCastsOnceAtItsBeganPhaseAndASecondFingerNever) {
    Down(Centre);
    runner->StepFrames(1);
    EXPECT_EQ(Orbs(), 1);
    runner->StepFrames(10);
    // The trailing 2 is the finger id. The first finger, id 1, is still down, so this touch begins
    // and ends inside the first one.
    Down({100, 200}, 2);
    runner->StepFrames(5);
    Up({100, 200}, 2);
    Up(Centre);
    runner->StepFrames(5);
    EXPECT_EQ(Orbs(), 1);
}

TEST_F(CastingTest, TheOrbIsHeldAtTheHandsThenLaunchedTowardTheTappedSide) {
    Down(Centre);
    runner->StepFrames(1);
    GameObject* orb = FindOrb();
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->GetTransform().Parent(), &player->GetTransform());
    Animator* right = hands->GetComponent<HandsManager>()->rightHandAnimator.Get();
    EXPECT_EQ(right->GetInteger(HandsManager::FireId), 0);
    runner->StepFrames(1);
    EXPECT_TRUE(right->GetCurrentAnimatorStateInfo(0).IsName("Cast"));

    // Counted from the Cast check above, the hold lasts longer than 0.1 s and is over by 0.22 s.
    runner->RunSeconds(0.1f);
    EXPECT_EQ(orb->GetTransform().Parent(), &player->GetTransform()) << "still in the hold";
    runner->RunSeconds(0.12f);
    EXPECT_EQ(orb->GetTransform().Parent(), nullptr);
    // Tapped in front of the hands: straight along world z with 100 / mass.
    const Vector3 straight = orb->GetComponent<Rigidbody>()->Velocity();
    EXPECT_NEAR(straight.x, 0, 1e-3f);
    EXPECT_NEAR(straight.z, 100, 1e-2f);

    Up(Centre);
    runner->StepFrames(1);
    Down({500, 480});
    runner->StepFrames(1);
    // Read before the launch, because the expected direction below is built from the aim of this
    // very tap.
    const float tappedX = input->TappedX();
    EXPECT_GT(tappedX, 0);
    runner->RunSeconds(0.25f);
    GameObject* second = nullptr;
    world->ForEachObject([&](GameObject& o) {
        // The first orb is compared by address only and never dereferenced here, so it may already
        // be gone.
        if (o.GetComponent<Orb>() && &o != orb) second = &o;
        return second != nullptr;
    });
    ASSERT_NE(second, nullptr);
    const Vector3 v = second->GetComponent<Rigidbody>()->Velocity();
    const Vector3 p = fire->instantiationTransform->Position();
    // The aim point lies 10 ahead of the spawn point at the same height, so the flight stays
    // level. With the spawn at x 0 and tappedX 5, d is (5, 0, 10) / 11.18, which gives a velocity
    // of about (44.7, 0, 89.4).
    const Vector3 d = glm::normalize(Vector3(tappedX, p.y, p.z + 10) - p);
    EXPECT_NEAR(v.x, 100 * d.x, 0.05f);
    EXPECT_NEAR(v.y, 0, 1e-3f);
    EXPECT_NEAR(v.z, 100 * d.z, 0.05f);
}

TEST_F(CastingTest, ATapMadeWhileDeadIsCastAfterTheRevive) {
    playerController->Death();
    ASSERT_TRUE(playerController->IsDead());
    Down(Centre);
    runner->StepFrames(3);
    Up(Centre);
    runner->StepFrames(1);
    // A second tap while dead merges with the first and carries the later aim.
    Down({450, 480});
    runner->StepFrames(30);
    EXPECT_EQ(Orbs(), 0);
    EXPECT_TRUE(input->IsTapped());
    // Saved before the revive, since the cast consumes the tap.
    const float laterAim = input->TappedX();

    playerController->Revive();
    runner->StepFrames(1);
    EXPECT_EQ(Orbs(), 1);
    EXPECT_FALSE(input->IsTapped());
    runner->RunSeconds(0.25f);
    // A sideways speed proves the second aim was used: a tap at Centre flies straight, with x near
    // 0.
    EXPECT_GT(FindOrb()->GetComponent<Rigidbody>()->Velocity().x, 0);
    EXPECT_GT(laterAim, 0);
}

TEST_F(CastingTest, CanTapFalseDropsAPendingTapAndBlocksNewOnes) {
    // Being dead keeps the tap pending. A living player would cast it in the same frame and leave
    // nothing to drop.
    playerController->Death();
    Down(Centre);
    runner->StepFrames(1);
    ASSERT_TRUE(input->IsTapped());
    input->SetCanTap(false);
    runner->StepFrames(1);
    EXPECT_FALSE(input->IsTapped());
    Up(Centre);
    runner->StepFrames(1);
    Down(Centre);
    runner->StepFrames(1);
    EXPECT_FALSE(input->IsTapped());
    input->SetCanTap(true);
    // The finger put down while taps were blocked is still on the screen, so this also shows that
    // allowing taps again does not turn a held touch into a cast.
    playerController->Revive();
    runner->StepFrames(5);
    EXPECT_EQ(Orbs(), 0) << "the dropped tap is not restored";
}

TEST_F(CastingTest, ATapOnAWidgetNeverCasts) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* bar = GameObject::Create("PowerBar");
    bar->GetTransform().SetParent(&canvasObject->GetTransform(), false);
    auto* rect = bar->AddComponent<RectTransform>();
    // Anchored and pivoted at the corner, the bar covers x 0 to 540 and y 0 to 160, with the touch
    // at its middle.
    rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0);
    rect->sizeDelta = {540, 160};
    bar->AddComponent<Image>();
    int clicks = 0;
    bar->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    runner->StepFrames(1);

    Down({270, 80});
    runner->StepFrames(2);
    Up({270, 80});
    runner->StepFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Orbs(), 0);
    EXPECT_FALSE(input->IsTapped());

    // A tap off the bar still casts, so it was the widget that held back the earlier one.
    Down(Centre);
    runner->StepFrames(1);
    EXPECT_EQ(Orbs(), 1);
}

TEST_F(CastingTest, ThePowerBarSelectionPicksTheNextOrbButNotOneAlreadyHeld) {
    Down(Centre);
    runner->StepFrames(1);
    GameObject* held = FindOrb();
    PlayerEvents::SelectWaterPower();
    EXPECT_EQ(fire->CurrentPower(), Orb::PowersType::Water);
    EXPECT_EQ(held->GetComponent<Orb>()->orbPower, Orb::PowersType::Fire);

    // Disabled, the caster misses selections and keeps its old power.
    fire->SetEnabled(false);
    PlayerEvents::SelectThunderPower();
    fire->SetEnabled(true);
    EXPECT_EQ(fire->CurrentPower(), Orb::PowersType::Water);

    // The finger has to be lifted first, because a held touch casts only once.
    Up(Centre);
    runner->StepFrames(1);
    Down(Centre);
    runner->StepFrames(1);
    EXPECT_EQ(CountObjectsNamed("WaterOrb"), 1);
}

TEST_F(CastingTest, TheHandsWalkAndIdleThroughTheirAnimators) {
    auto* manager = hands->GetComponent<HandsManager>();
    manager->PlayWalkingAnimation();
    runner->StepFrames(2);
    for (Animator* hand : {manager->rightHandAnimator.Get(), manager->leftHandAnimator.Get()}) {
        EXPECT_EQ(hand->GetInteger(HandsManager::AnimationId), 1);
        EXPECT_TRUE(hand->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    }
    Transform* glove = manager->rightHandAnimator->GetTransform().Find("Glove");
    const Vector3 before = glove->LocalPosition();
    runner->StepFrames(5);
    EXPECT_NE(glove->LocalPosition(), before) << "the walk clip moves the glove";
    manager->PlayIdleAnimation();
    runner->StepFrames(2);
    EXPECT_TRUE(manager->leftHandAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(CastingTest, FastSwipeReportsOneSwipePerTouchAndShortTouchesAsTaps) {
    struct Swiper : Component {
        Ref<PlayerInput> input;
        // FastSwipe does its work when called, so something has to call it each frame while the
        // touch goes on.
        void Update() override { input->FastSwipe(); }
    };
    ComponentRegistry::Register<Swiper>("Swiper");
    GameObject* label = GameObject::Create("Label");
    auto* text = label->AddComponent<Text>();
    input->outputText = text;
    input->swipeRange = 50;
    input->tapRange = 20;
    player->AddComponent<Swiper>()->input = input;
    const Vector2 start{100, 500};

    Down(start);
    runner->StepFrames(1);
    Engine::Input::InjectTouchMove(1, start + Vector2(50, 0));
    runner->StepFrames(1);
    EXPECT_EQ(text->text, "") << "exactly the range is no swipe";
    // Both axes pass the range by the same amount. The sideways one decides the word, while
    // Direction keeps the whole offset from the start.
    Engine::Input::InjectTouchMove(1, start + Vector2(-100, 100));
    runner->StepFrames(1);
    EXPECT_EQ(text->text, "Left");
    EXPECT_EQ(input->Direction(), Vector3(-100, 100, 0));
    Engine::Input::InjectTouchMove(1, start + Vector2(0, -300));
    runner->StepFrames(1);
    EXPECT_EQ(text->text, "Left") << "one swipe per touch";
    Up(start + Vector2(0, -300));
    runner->StepFrames(1);

    Down(start);
    runner->StepFrames(1);
    // An offset of 10 on each axis stays within the tap range of 20.
    Up(start + Vector2(10, -10));
    runner->StepFrames(1);
    EXPECT_EQ(text->text, "Tap");
}
