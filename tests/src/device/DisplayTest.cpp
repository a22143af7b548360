/*
 * Covers what the player or tester sees of the device: canvas fitting by screen shape, the device
 * facts, the frame rate counter and the F3 diagnostics panel. Fitting is first checked as a plain
 * function of width and height, then on live scalers as the screen changes. The counter tests
 * depend on the fixture's 0.02 s frames, which make 50 the expected rate, and change the frame
 * length and time scale to see how a pause is averaged in.
 */
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "src/device/DeviceInfo.h"
#include "src/device/DiagnosticsOverlay.h"
#include "src/device/FpsCounter.h"
#include "src/device/ScreenResolutionHandler.h"
#include "tests/src/device/DeviceFixture.h"

using namespace Engine;

// A screen size and the match weight expected for it: 0 scales by width, 1 by height.
struct AspectCase {
    int width, height;
    float weight;
};

class AspectTest : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AspectTest, NarrowScreensScaleByWidthAndWiderOnesByHeight) {
    EXPECT_EQ(ScreenResolutionHandler::WeightFor(GetParam().width, GetParam().height), GetParam().weight);
}

// 690 x 1000 is 0.6899999976 in single precision: just below the switch point.
INSTANTIATE_TEST_SUITE_P(Screens, AspectTest,
                         ::testing::Values(AspectCase{1080, 1920, 0}, AspectCase{1080, 2340, 0},
                                           AspectCase{540, 960, 0}, AspectCase{690, 1000, 0},
                                           AspectCase{691, 1000, 1}, AspectCase{1536, 2048, 1},
                                           AspectCase{1000, 1000, 1}));

namespace {

CanvasScaler* AddScaler(const char* name, bool active) {
    auto* object = GameObject::Create(name);
    auto* scaler = object->AddComponent<CanvasScaler>();
    // Starts halfway, a value the fitting never gives in these tests, so a scaler that was left
    // alone can be told from one that was set.
    scaler->matchWidthOrHeight = 0.5f;
    object->SetActive(active);
    return scaler;
}

Text* AddLabel(GameObject& parent, const char* name) {
    auto* object = GameObject::Create(name);
    object->GetTransform().SetParent(&parent.GetTransform(), false);
    return object->AddComponent<Text>();
}

}  // namespace

TEST_F(DeviceFixture, FittingSetsTheActiveScalersWhenCreatedAndAgainWhenTheScreenTurns) {
    // 1536 / 2048 is 0.75, above the switch point, so the active scaler is expected to go to 1.
    Screen::SetSize(1536, 2048);
    CanvasScaler* shown = AddScaler("Canvas", true);
    CanvasScaler* hidden = AddScaler("HiddenCanvas", false);
    auto* handler = GameObject::Create("Fitting")->AddComponent<ScreenResolutionHandler>();
    EXPECT_EQ(ScreenResolutionHandler::Instance(), handler);
    // No frame has been stepped yet, so the fitting must already have happened when the component
    // was added.
    EXPECT_EQ(shown->matchWidthOrHeight, 1);
    EXPECT_EQ(hidden->matchWidthOrHeight, 0.5f);

    // A window resized or a screen turned across the switch point is fitted again, both ways.
    Screen::SetSize(1080, 1920);
    runner->StepFrames(1);
    EXPECT_EQ(shown->matchWidthOrHeight, 0);
    // The ratio goes from 1080 / 1920 = 0.56 to 1920 / 1080 = 1.78, back across the switch point,
    // and the weight returns from 0 to 1.
    Screen::SetSize(1920, 1080);
    runner->StepFrames(1);
    EXPECT_EQ(shown->matchWidthOrHeight, 1);
    EXPECT_EQ(hidden->matchWidthOrHeight, 0.5f);
}

TEST_F(DeviceFixture, DeviceInfoShowsTheFactsBehindTheirPrefixes) {
    Device::OverrideProcessorCount(8);
    DeviceWith(5630, 2048);
    auto* object = GameObject::Create("Diagnostics");
    auto* info = object->AddComponent<DeviceInfo>();
    info->cpuText = AddLabel(*object, "Cpu");
    info->gpuText = AddLabel(*object, "Gpu");
    info->ramText = AddLabel(*object, "Ram");
    runner->StepFrames(1);
    EXPECT_EQ(info->cpuText->text, "CPU: 8");
    EXPECT_EQ(info->gpuText->text, "GPU: 2048");
    EXPECT_EQ(info->ramText->text, "Ram: 5630");
}

TEST(FpsText, IsTheNearestWholeRate) {
    EXPECT_EQ(FpsCounter::FormatRate(120, 2.0), "FPS: 60");
    // 119 frames in 2 seconds are 59.5, which rounds up to 60.
    EXPECT_EQ(FpsCounter::FormatRate(119, 2.0), "FPS: 60");
    // No elapsed time must give 0 and not a division by zero.
    EXPECT_EQ(FpsCounter::FormatRate(0, 0.0), "FPS: 0");
}

TEST_F(DeviceFixture, FpsCounterStandsStillWhilePausedThenReportsTheAverageOverThePause) {
    auto* object = GameObject::Create("Diagnostics");
    auto* counter = object->AddComponent<FpsCounter>();
    counter->text = AddLabel(*object, "Fps");
    // Waits for the first refresh instead of a fixed time, so the test does not rely on the exact
    // frame in which it falls.
    ASSERT_TRUE(runner->RunUntil([&] { return !counter->Shown().empty(); }, 1.5f));
    EXPECT_EQ(counter->text->text, "FPS: 50");
    EXPECT_EQ(Application::TargetFrameRate(), 300);

    // Two paused seconds at 10 frames a second: no refresh while the time scale is 0.
    Time::SetTimeScale(0);
    // Longer frames make the pause visible later: 2 seconds give only 20 frames where the usual
    // length would give 100.
    runner->SetFrameSeconds(0.1f);
    runner->RunSeconds(2);
    EXPECT_EQ(counter->text->text, "FPS: 50");

    // Back at 50 frames a second, the first refresh averages the pause in: about 70 frames in 3 s.
    Time::SetTimeScale(1);
    runner->SetFrameSeconds(Frame);
    ASSERT_TRUE(runner->RunUntil([&] { return counter->text->text != "FPS: 50"; }, 1.5f));
    // Skips the five characters of the prefix "FPS: " to get at the number.
    int rate = std::stoi(counter->text->text.substr(5));
    // 20 paused frames and about 50 after them over 3 seconds come to roughly 23. The range leaves
    // room for the refresh falling a few frames earlier or later, yet excludes the 50 that would
    // appear if the pause were left out.
    EXPECT_GE(rate, 22);
    EXPECT_LE(rate, 25);
}

TEST_F(DeviceFixture, DiagnosticsAreHiddenByDefaultAndF3TogglesThemWhileTheCounterRuns) {
    // The shown state is static, so it is set before the overlay is created and cleared again at
    // the end.
    DiagnosticsOverlay::SetShown(false);
    auto* root = GameObject::Create("Diagnostics");
    auto* panel = GameObject::Create("Panel");
    panel->GetTransform().SetParent(&root->GetTransform(), false);
    // The overlay and the counter sit on the root and only the label is inside the panel, so
    // hiding the panel stops neither the key check nor the measuring.
    auto* overlay = root->AddComponent<DiagnosticsOverlay>();
    overlay->panel = panel;
    auto* counter = root->AddComponent<FpsCounter>();
    counter->text = AddLabel(*panel, "Fps");
    runner->StepFrames(1);
    EXPECT_FALSE(panel->ActiveSelf());

    runner->RunSeconds(1.1f);
    EXPECT_EQ(counter->text->text, "FPS: 50") << "the hidden panel's counter keeps measuring";

    Input::InjectKeyDown(KeyCode::F3);
    runner->StepFrames(1);
    // The key is released and a frame stepped, so that the next key down counts as a new press.
    Input::InjectKeyUp(KeyCode::F3);
    runner->StepFrames(1);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(DiagnosticsOverlay::Shown());

    Input::InjectKeyDown(KeyCode::F3);
    runner->StepFrames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    DiagnosticsOverlay::SetShown(false);
}
