/*
 * Checks how anchors, pivots, canvas scaling and transforms combine into the rectangle an element
 * covers on screen. The tests build a few elements under the fixture's canvas, change one setting
 * at a time and compare screen rectangles in pixels with values worked out by hand. No frame is
 * stepped in between, so the layout has to answer with the current settings as soon as it is
 * asked.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/UiLayout.h"

using namespace Engine;

namespace {
void ExpectRect(const UiRect& r, Vector2 min, Vector2 max) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f);
    EXPECT_NEAR(r.min.y, min.y, 0.01f);
    EXPECT_NEAR(r.max.x, max.x, 0.01f);
    EXPECT_NEAR(r.max.y, max.y, 0.01f);
}
}  // namespace

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsAndScalerPlaceRectsOnTwoScreens) {
    // A portrait reference of 1080 x 1920: a badge held 20 units off the top-right corner and a
    // bar stretched over the bottom with 30-unit margins.
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    GameObject* badge = Element(canvasObject, "Badge", {0, 0}, {200, 100});
    auto* badgeRt = badge->GetComponent<RectTransform>();
    // Anchor and pivot share the top-right corner, so the offset of -20 is the gap between the
    // badge's corner and the screen's.
    badgeRt->anchorMin = badgeRt->anchorMax = badgeRt->pivot = Vector2(1, 1);
    badgeRt->anchoredPosition = {-20, -20};
    GameObject* bar = Element(canvasObject, "Bar", {0, 30}, {-60, 80});
    auto* barRt = bar->GetComponent<RectTransform>();
    // The anchors span the parent's full width, so a width of -60 means 60 less than the parent.
    // Centred, that leaves 30 on each side, while the height stays 80.
    barRt->anchorMin = {0, 0};
    barRt->anchorMax = {1, 0};
    barRt->pivot = {0.5f, 0};

    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // A phone at half the reference by width; a 3:4 tablet fitted by height (2048 / 1920).
    for (const Case& c : {Case{{540, 960}, 0, 0.5f}, Case{{1536, 2048}, 1, 2048.0f / 1920.0f}}) {
        SCOPED_TRACE(c.screen.x);
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        // The screen measured in canvas units: 1080 x 1920 for the phone and 1440 x 1920 for the
        // tablet. On the phone the badge runs from (860, 1800) to (1060, 1900) units, which is
        // (430, 900) to (530, 950) in pixels.
        Vector2 units = c.screen / c.scale;
        ExpectRect(badgeRt->ScreenRect(), (units - Vector2(220, 120)) * c.scale,
                   (units - Vector2(20)) * c.scale);
        ExpectRect(barRt->ScreenRect(), Vector2(30, 30) * c.scale, Vector2(units.x - 30, 110) * c.scale);
    }
}

TEST_F(LayoutTest, MatchWeightBlendsWidthAndHeightInLogSpace) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // The expected factor is 0.75; a plain average of 1 and 0.5625 would give about 0.78 and fail.
    scaler->matchWidthOrHeight = 0.5f;
    // Width fits 1:1 and height asks for 0.5625; half-way in log space is their geometric mean.
    EXPECT_NEAR(scaler->ScaleFactorFor({1080, 1080}), std::sqrt(0.5625f), 1e-5f);
    // In this mode the reference resolution and the match weight play no part and the set factor
    // comes back as it is.
    scaler->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2;
    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor({1080, 1080}), 2);
}

TEST_F(LayoutTest, TransformScaleAndRotationTurnAboutThePivot) {
    GameObject* panel = Element(canvasObject, "Panel", {100, 100}, {100, 50});
    GameObject* needle = Element(panel, "Needle", {0, 0}, {40, 10});
    auto* rt = needle->GetComponent<RectTransform>();
    rt->pivot = {0, 0.5f};
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    needle->GetTransform().SetLocalRotation(Math::Euler(0, 0, 90));
    // Pointing up from the panel's centre (150, 125).
    ExpectRect(rt->ScreenRect(), {145, 125}, {155, 165});

    // Doubled, the panel covers (100, 100) to (300, 200), so its centre moves to (200, 150) and
    // the needle becomes 20 wide and 80 long.
    panel->GetTransform().SetLocalScale(Vector3(2, 2, 1));
    // The panel grows about its bottom-left pivot; the needle follows.
    ExpectRect(rt->ScreenRect(), {190, 150}, {210, 230});
    // Ten units in the panel's space are 20 pixels on screen because of its scale.
    needle->GetTransform().SetLocalPosition(Vector3(10, 0, 0));
    ExpectRect(rt->ScreenRect(), {210, 150}, {230, 230});
}

TEST_F(LayoutTest, ElementWithoutRectTransformFillsItsParent) {
    GameObject* panel = Element(canvasObject, "Panel", {50, 40}, {120, 60});
    GameObject* fill = GameObject::Create("Fill");
    fill->GetTransform().SetParent(&panel->GetTransform(), false);
    std::optional<UiNode> node = UiLayout::NodeOf(*fill);
    ASSERT_TRUE(node);
    auto corners = UiLayout::Corners(*node);
    // Corners 0 and 2 are diagonal opposites, enough to describe a rectangle that is not turned.
    ExpectRect({corners[0], corners[2]}, {50, 40}, {170, 100});
}
