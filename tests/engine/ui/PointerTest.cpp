#include "UiFixture.h"

using namespace Engine;

using PointerTest = UiFixture;

TEST_F(PointerTest, ButtonUnderTheFingerBlocksTheTapTestAndOneBesideItDoesNot) {
    ButtonAt({100, 100}, {80, 40});
    // Frames run headless: drawing finds no context and leaves the interface alone.
    HeadlessRunner(world).StepFrames(2);
    Ui().PointerDown(3, {140, 120});
    Ui().PointerDown(4, {200, 120});
    EXPECT_TRUE(Ui().IsPointerOverGameObject(3));
    EXPECT_FALSE(Ui().IsPointerOverGameObject(4));
    // A finger the interface never saw is over nothing.
    EXPECT_FALSE(Ui().IsPointerOverGameObject(7));
}

TEST_F(PointerTest, OnlyActiveRaycastTargetsBlock) {
    GameObject* panel = Element(canvasObject, "Panel", {0, 0}, {200, 200});
    auto* image = panel->AddComponent<Image>();
    Ui().PointerDown(0, {50, 50});
    EXPECT_TRUE(Ui().IsPointerOverGameObject(0));

    image->raycastTarget = false;
    EXPECT_FALSE(Ui().IsPointerOverGameObject(0));
    image->raycastTarget = true;

    image->SetEnabled(false);
    EXPECT_FALSE(Ui().IsPointerOverGameObject(0));
    image->SetEnabled(true);

    panel->SetActive(false);
    EXPECT_FALSE(Ui().IsPointerOverGameObject(0));
    panel->SetActive(true);

    canvasObject->SetActive(false);
    EXPECT_FALSE(Ui().IsPointerOverGameObject(0));
    canvasObject->SetActive(true);
    EXPECT_TRUE(Ui().IsPointerOverGameObject(0));

    // Scaled to nothing (a button that has not grown in yet) covers no point.
    panel->GetTransform().SetLocalScale(Vector3(0));
    EXPECT_FALSE(Ui().IsPointerOverGameObject(0));
}

TEST_F(PointerTest, TouchThatBeginsAndEndsOnTheButtonClicksIt) {
    Button* button = ButtonAt({100, 100}, {80, 40});
    Tap({110, 110}, {170, 130});
    EXPECT_EQ(clicks, 1);

    // Ending beside the button, or beginning beside it, is no click.
    Tap({110, 110}, {300, 130});
    Tap({300, 130}, {110, 110});
    EXPECT_EQ(clicks, 1);

    // Sliding off and back on still clicks; the press tint follows the finger.
    Ui().PointerDown(0, {110, 110});
    EXPECT_TRUE(button->IsPressed());
    Ui().PointerMove(0, {300, 110});
    EXPECT_FALSE(button->IsPressed());
    Ui().PointerMove(0, {120, 110});
    EXPECT_TRUE(button->IsPressed());
    Ui().PointerUp(0, {120, 110});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 2);

    // A cancelled touch ends the press without a click.
    Ui().PointerDown(0, {110, 110});
    Ui().PointerCancel(0);
    EXPECT_FALSE(button->IsPressed());
    Ui().PointerUp(0, {110, 110});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, NonInteractableButtonIgnoresClicksButStillBlocks) {
    Button* button = ButtonAt({100, 100}, {80, 40});
    auto* image = button->GetComponent<Image>();
    button->SetInteractable(false);
    EXPECT_EQ(image->Tint(), button->disabledColor);

    Tap({120, 120}, {120, 120});
    button->Click();
    EXPECT_EQ(clicks, 0);
    Ui().PointerDown(0, {120, 120});
    EXPECT_TRUE(Ui().IsPointerOverGameObject(0));

    // Made non-interactable while held: the release does not click.
    button->SetInteractable(true);
    Ui().PointerDown(1, {120, 120});
    button->SetInteractable(false);
    Ui().PointerUp(1, {120, 120});
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(true);
    EXPECT_EQ(image->Tint(), button->normalColor);
    Tap({120, 120}, {120, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TopmostWidgetTakesThePointer) {
    // Later siblings draw on top; a higher sorting order puts a whole canvas on top.
    ButtonAt({0, 0}, {200, 200}, "Below");
    int aboveClicks = 0;
    Button* above = ButtonAt({50, 50}, {100, 100}, "Above");
    above->onClick.RemoveAllListeners();
    above->onClick.AddListener([&] { ++aboveClicks; });
    Tap({100, 100}, {100, 100});
    Tap({20, 20}, {20, 20});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(clicks, 1);

    GameObject* overlayObject = GameObject::Create("Overlay");
    auto* overlay = overlayObject->AddComponent<Canvas>();
    overlay->sortingOrder = 5;
    GameObject* cover = Element(overlayObject, "Cover", {0, 0}, {400, 300});
    cover->AddComponent<Image>();
    Tap({100, 100}, {100, 100});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(Ui().Raycast({100, 100}), cover->GetComponent<Image>());

    overlay->sortingOrder = -5;
    EXPECT_EQ(Ui().Raycast({100, 100}), above->GetComponent<Image>());
}

TEST_F(PointerTest, DrawingOrderDecidesAcrossNestingAndOutsideTheParent) {
    // Nothing clips: a child that reaches past its parent still covers what is drawn before it there.
    GameObject* first = Element(canvasObject, "First", {0, 0}, {100, 100});
    first->AddComponent<Image>();
    GameObject* deep = Element(Element(first, "Holder", {0, 0}, {10, 10}), "Deep", {150, 0}, {50, 50});
    auto* deepImage = deep->AddComponent<Image>();
    GameObject* second = Element(canvasObject, "Second", {300, 200}, {10, 10});
    second->AddComponent<Image>();
    GameObject* reach = Element(second, "Reach", {-150, -200}, {20, 20});
    auto* reachImage = reach->AddComponent<Image>();

    // The later sibling's subtree lies over the earlier one's, however deep either goes.
    EXPECT_EQ(Ui().Raycast({160, 10}), reachImage);
    EXPECT_EQ(Ui().Raycast({190, 40}), deepImage);
    // A cover that takes no pointer lets the one below it answer.
    reachImage->raycastTarget = false;
    EXPECT_EQ(Ui().Raycast({160, 10}), deepImage);
    EXPECT_EQ(Ui().Raycast({50, 50}), first->GetComponent<Image>());
    EXPECT_EQ(Ui().Raycast({390, 290}), nullptr);
}

TEST_F(PointerTest, ClickOnAChildGraphicGoesToTheButtonAbove) {
    Button* button = ButtonAt({100, 100}, {80, 40});
    GameObject* icon = Element(&button->GetGameObject(), "Icon", {10, 10}, {20, 20});
    icon->AddComponent<Image>();
    Tap({115, 115}, {115, 115});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, InjectedTouchesReachTheInterfaceThroughTheFrame) {
    ButtonAt({100, 100}, {80, 40});
    HeadlessRunner runner(world);
    Input::InjectTouchDown(0, {140, 120});
    runner.StepFrames(1);
    EXPECT_TRUE(Ui().IsPointerOverGameObject(0));
    Input::InjectTouchUp(0, {140, 120});
    runner.StepFrames(2);
    EXPECT_EQ(clicks, 1);
}
