/*
 * Draws small interface scenes into an off-screen surface, then either checks pixels read back
 * from it or saves a PNG to look at. A test first opens the surface at the size it needs, builds
 * elements under the fixture's canvas, and then clears, draws and reads. Without a scaler one
 * canvas unit is one pixel, so scene positions serve directly as pixel coordinates, with y counted
 * from the bottom. Colours are judged by thresholds rather than exact bytes, which leaves room for
 * blended edges.
 */
#include <filesystem>
#include <memory>

#include "OffscreenContext.h"
#include "UiFixture.h"
#include "engine/core/ContentFolder.h"
#include "engine/ui/SpriteLibrary.h"

using namespace Engine;

namespace {
class DrawTest : public UiFixture {
protected:
    void Open(int width, int height) {
        // The game's pictures are recipe files of its content.
        ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
        context = std::make_unique<OffscreenContext>(width, height);
        if (!context->Ok()) GTEST_SKIP() << "no GL ES context: " << context->Error();
    }
    // The device is closed here, ahead of the base teardown, instead of waiting for the fixture
    // object's destructor.
    void TearDown() override {
        context.reset();
        UiFixture::TearDown();
    }
    // Clearing first keeps one render from showing through the next, so a test can draw several
    // times on the same surface.
    std::vector<uint8_t> Render(Color background) {
        context->Clear(background);
        Ui().Draw();
        return context->ReadPixels();
    }
    std::unique_ptr<OffscreenContext> context;
};
}  // namespace

TEST_F(DrawTest, HalfFilledImageDrawsHalfOfItself) {
    Open(64, 64);
    // The image covers the whole 64 x 64 surface, so the share of lit pixels can be compared
    // directly with the fill amount.
    GameObject* object = Element(canvasObject, "Fill", {0, 0}, {64, 64});
    auto* image = object->AddComponent<Image>();
    image->type = ImageType::Filled;

    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // A pixel that must be filled and one that must not.
        int inX, inY, outX, outY;
    };
    // Sample points sit in the middle of a half or quarter, well away from the fill's edge. In the
    // last case the sweep starts at the bottom and runs clockwise for 90 degrees, so (16, 16) is
    // lit while (48, 16), on the other side of the start line, stays dark.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.5f, 16, 32, 48, 32},  // from the left
        {FillMethod::Horizontal, 1, true, 0.5f, 48, 32, 16, 32},  // from the right
        {FillMethod::Vertical, 0, true, 0.5f, 32, 16, 32, 48},    // from the bottom
        {FillMethod::Vertical, 1, true, 0.5f, 32, 48, 32, 16},    // from the top
        {FillMethod::Radial360, 0, true, 0.5f, 16, 32, 48, 32},   // bottom, clockwise: the left half
        {FillMethod::Radial360, 0, false, 0.5f, 48, 32, 16, 32},  // bottom, counter-clockwise: the right half
        {FillMethod::Radial360, 1, true, 0.5f, 32, 16, 32, 48},   // right, clockwise: the bottom half
        {FillMethod::Radial360, 0, true, 0.25f, 16, 16, 48, 16},  // a quarter: the bottom-left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount);
        // The same image is reused, so all four fill settings are written for each case and none
        // carries over from the case before.
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        std::vector<uint8_t> pixels = Render(Color::Black());
        EXPECT_GT(context->PixelAt(pixels, c.inX, c.inY).r, 0.9f);
        EXPECT_LT(context->PixelAt(pixels, c.outX, c.outY).r, 0.1f);
        int lit = 0;
        // The two sample points alone would miss a wrong amount, so the lit pixels are counted
        // too. White on black lets the red byte stand for the pixel. For 0.5 about 2048 of 4096
        // should be lit, and the tolerance of 0.02 allows roughly 82 either way.
        for (size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] > 127;
        EXPECT_NEAR(lit / (64.0 * 64.0), c.amount, 0.02);
    }

    // The image is still set to the radial fill of the last case; at amount zero even the centre,
    // where the sweep turns, must stay dark.
    image->SetFillAmount(0);
    std::vector<uint8_t> empty = Render(Color::Black());
    EXPECT_LT(context->PixelAt(empty, 32, 32).r, 0.1f);
}

TEST_F(DrawTest, TextDrawsItsOutlineAroundTheFill) {
    Open(256, 128);
    GameObject* object = Element(canvasObject, "Label", {0, 0}, {256, 128});
    auto* text = object->AddComponent<Text>();
    text->text = "II";
    text->fontSize = 100;
    text->color = Color::White();
    text->outlineColor = Color(1, 0, 0, 1);
    text->outlineWidth = 4;
    std::vector<uint8_t> pixels = Render(Color::Black());
    int white = 0, red = 0;
    // Fill and outline are both strong in red, so green tells them apart: above 200 counts as
    // white fill, below 60 as red outline. Blended pixels between the two count for neither.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        white += pixels[i] > 200 && pixels[i + 1] > 200;
        red += pixels[i] > 200 && pixels[i + 1] < 60;
    }
    EXPECT_GT(white, 500);
    EXPECT_GT(red, 300);

    // Shrinking to fit: a long text in a narrow box rasterises smaller than its font size.
    text->bestFit = true;
    // With wrapping off the line cannot be broken to fit, so shrinking is the one way left to get
    // it into 256 pixels.
    text->wrap = false;
    text->text = "A rather long line of words";
    Render(Color::Black());
    // The upper bound is the width of the box; the lower one catches text shrunk far more than it
    // needs.
    EXPECT_LE(text->Raster().size.x, 256);
    EXPECT_GT(text->Raster().size.x, 150);
}

// Renders a sample screen to ui_sample.png (in the test's working folder) for a look by eye.
TEST_F(DrawTest, SampleScreen) {
    // Half the reference resolution in both directions, so the scale is 0.5 and the positions
    // below, given in reference units, come out halved in pixels.
    Open(540, 960);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};

    // Both anchors are set to the same point, so size is the element's real size rather than an
    // addition to the parent's. With the pivot in the middle, position is the offset from that
    // anchor to the element's centre.
    auto place = [&](GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
        GameObject* o = Element(parent, name, position, size);
        auto* rt = o->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = {0.5f, 0.5f};
        return o;
    };
    auto image = [&](GameObject* o, const char* sprite, Color color = Color::White()) {
        auto* i = o->AddComponent<Image>();
        i->sprite = SpriteLibrary::Get(sprite);
        i->color = color;
        return i;
    };
    auto label = [&](GameObject* o, const char* value, int size, Color outline) {
        auto* t = o->AddComponent<Text>();
        t->text = value;
        t->fontSize = size;
        t->outlineColor = outline;
        t->outlineWidth = 5;
        return t;
    };

    GameObject* panel = place(canvasObject, "Panel", {0.5f, 0.5f}, {0, -40}, {940, 1280});
    image(panel, "panel", Color(0.86f, 0.93f, 1.0f))->type = ImageType::Sliced;
    GameObject* ribbon = place(panel, "Ribbon", {0.5f, 1}, {0, -10}, {760, 170});
    image(ribbon, "button", Color(1.0f, 0.62f, 0.2f))->type = ImageType::Sliced;
    label(place(ribbon, "Title", {0.5f, 0.5f}, {0, 8}, {720, 150}), "LEVEL 12", 84,
          Color(0.55f, 0.22f, 0.02f));

    // Offsets run from -260 to 260 in steps of 130, which centres the row and leaves 14 units
    // between hearts 116 wide. The first three are full.
    for (int i = 0; i < 5; ++i) {
        image(place(panel, "Heart", {0.5f, 1}, {(i - 2) * 130.0f, -230}, {116, 116}),
              i < 3 ? "heart" : "heart_empty");
    }
    GameObject* wallet = place(panel, "Wallet", {0.5f, 1}, {0, -390}, {560, 120});
    image(wallet, "panel_dark")->type = ImageType::Sliced;
    image(place(wallet, "Coin", {0, 0.5f}, {70, 0}, {120, 120}), "coin");
    label(place(wallet, "Amount", {0.5f, 0.5f}, {40, 0}, {380, 110}), "1250", 72, Color(0.1f, 0.12f, 0.2f))
        ->color = Color(1, 0.9f, 0.4f);

    const char* powers[] = {"fire", "water", "leaf", "stone", "thunder"};
    for (int i = 0; i < 5; ++i) {
        GameObject* slot = place(panel, "Power", {0.5f, 0.5f}, {(i - 2) * 170.0f, 80}, {156, 156});
        image(slot, "round");
        // The ring is added before the icon because later siblings draw on top. At 176 units it
        // reaches 10 past the 156-unit slot on each side.
        if (i == 1)
            image(place(slot, "Selected", {0.5f, 0.5f}, {0, 0}, {176, 176}), "ring", Color(1, 0.85f, 0.2f));
        image(place(slot, "Icon", {0.5f, 0.5f}, {0, 4}, {112, 112}), powers[i]);
    }
    GameObject* dial = place(panel, "Dial", {0.5f, 0.5f}, {-150, -170}, {440, 258});
    image(dial, "dial");
    // A zero-sized element that gives the needle a turning point 31 units above the middle of the
    // dial's bottom edge.
    GameObject* pivot = place(dial, "NeedlePivot", {0.5f, 0}, {0, 31}, {0, 0});
    pivot->GetTransform().SetLocalRotation(Math::Euler(0, 0, 15));
    GameObject* needle = place(pivot, "Needle", {0.5f, 0.5f}, {0, 0}, {220, 55});
    // Replaces the centred pivot set by place: the needle now turns about a point 27.5 units from
    // its left end (0.125 of 220). Its 72 degrees add to the parent's 15, so it stands at 87,
    // almost upright.
    needle->GetComponent<RectTransform>()->pivot = {0.125f, 0.5f};
    needle->GetTransform().SetLocalRotation(Math::Euler(0, 0, 72));
    image(needle, "needle");
    image(place(panel, "Gloves", {0.5f, 0.5f}, {250, -130}, {170, 170}), "gloves_1");
    image(place(panel, "Ad", {0.5f, 0.5f}, {250, -270}, {180, 90}), "ad_badge");

    GameObject* next = place(panel, "Next", {0.5f, 0}, {0, 150}, {560, 160});
    image(next, "button", Color(0.3f, 0.85f, 0.4f))->type = ImageType::Sliced;
    next->AddComponent<Button>();
    label(place(next, "Label", {0.5f, 0.5f}, {0, 6}, {520, 140}), "NEXT", 76, Color(0.05f, 0.35f, 0.12f));

    GameObject* bar = place(panel, "TimeBack", {0.5f, 0}, {0, 300}, {700, 56});
    image(bar, "bar_back")->type = ImageType::Sliced;
    Image* fill = image(place(bar, "Time", {0.5f, 0.5f}, {0, 0}, {688, 44}), "bar", Color(1, 0.36f, 0.4f));
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    // Shows 0.6 of the 688-unit bar, about 413 units from the left.
    fill->SetFillAmount(0.6f);

    context->Clear(Color(0.23f, 0.44f, 0.69f));
    Ui().Draw();
    EXPECT_TRUE(context->WritePng("ui_sample.png"));
    std::vector<uint8_t> pixels = context->ReadPixels();
    // Pixel (50, 460) is (100, 920) in reference units. The panel spans 70 to 1010 across and is
    // centred on 920, so the point lies 30 units inside its left edge, clear of the widgets on it.
    EXPECT_GT(context->PixelAt(pixels, 50, 460).r, 0.7f);  // the light panel, not the blue behind it
}

// Every recipe on one sheet, ui_sprites.png, to check them by eye.
TEST_F(DrawTest, SpriteSheet) {
    Open(720, 720);
    std::vector<std::string> names = SpriteLibrary::Names();
    int i = 0;
    for (const std::string& name : names) {
        // Five columns of 144-unit cells, filled from the top left, with 8 units of margin around
        // each 128-unit picture. Index 7 is column 2 of row 1 and lands at (296, 440). The sheet
        // holds 25 cells; a further row would start below the surface.
        GameObject* cell = Element(canvasObject, name.c_str(),
                                   {(i % 5) * 144.0f + 8, 720 - (i / 5 + 1) * 144.0f + 8}, {128, 128});
        auto* image = cell->AddComponent<Image>();
        image->sprite = SpriteLibrary::Get(name);
        // Cells are square, so a wide or tall picture is fitted inside its cell instead of being
        // stretched.
        image->preserveAspect = true;
        ++i;
    }
    context->Clear(Color(0.5f, 0.55f, 0.6f));
    Ui().Draw();
    EXPECT_TRUE(context->WritePng("ui_sprites.png"));
}
