/*
 * Tests how a quality profile is chosen and how cameras take it up. The settings component rates
 * the device by its two memory sizes unless a stored choice overrides that, then installs the
 * render pipeline of the same name and sets the frame rate. A camera component compares the
 * current profile with the one it last applied and changes its camera only when they differ. The
 * profile and the stored choice are static, so tests pick device values whose rating differs from
 * the profile already set, which makes a change visible.
 */
#include <stdexcept>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "src/device/URPCameraSettings.h"
#include "tests/src/device/DeviceFixture.h"

using namespace Engine;
using Profile = GraphicalSettings::ProfileType;

namespace {

GraphicalSettings* AddSettings(const char* name = "GraphicalSettings") {
    return GameObject::Create(name)->AddComponent<GraphicalSettings>();
}

}  // namespace

// Memory sizes in megabytes and the profile they must give. The cases step over each bound by one:
// 5630 and 2048 give High, but 5629 or 2047 gives Medium; 3200 and 1024 give Medium, but 3199 or
// 1023 gives Low.
struct RatingCase {
    int ramMB, gpuMB;
    Profile expected;
};

class RatingTest : public DeviceFixture, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingTest, InstallsTheProfileOfTheDevicesMemory) {
    DeviceWith(GetParam().ramMB, GetParam().gpuMB);
    AddSettings();
    runner->StepFrames(1);
    EXPECT_EQ(GraphicalSettings::CurrentProfile(), GetParam().expected);
    // The pipeline's name is read next, so a null one has to stop the test here.
    ASSERT_NE(GraphicsSettings::CurrentRenderPipeline(), nullptr);
    EXPECT_EQ(GraphicsSettings::CurrentRenderPipeline()->name,
              GraphicalSettings::ProfileName(GetParam().expected));
    EXPECT_EQ(Application::TargetFrameRate(), 300);
}

// The bounds are inclusive lower bounds: both memories must reach High's, either may fall below Medium's.
INSTANTIATE_TEST_SUITE_P(
    Bounds, RatingTest,
    ::testing::Values(RatingCase{6000, 2048, Profile::High}, RatingCase{6000, 1536, Profile::Medium},
                      RatingCase{3000, 4096, Profile::Low}, RatingCase{5630, 2048, Profile::High},
                      RatingCase{5629, 2048, Profile::Medium}, RatingCase{5630, 2047, Profile::Medium},
                      RatingCase{3200, 1024, Profile::Medium}, RatingCase{3199, 1024, Profile::Low},
                      RatingCase{3200, 1023, Profile::Low}));

TEST_F(DeviceFixture, WithoutAPipelineInUseNoProfileIsChosenButTheFrameRateIsSet) {
    // These sizes would rate High, so the Low found below is the fixture's starting value left
    // untouched.
    DeviceWith(8000, 4096);
    GraphicsSettings::SetRenderPipelineAsset(nullptr);
    AddSettings();
    runner->StepFrames(1);
    EXPECT_EQ(GraphicalSettings::CurrentProfile(), Profile::Low);
    EXPECT_EQ(GraphicsSettings::CurrentRenderPipeline(), nullptr);
    EXPECT_EQ(Application::TargetFrameRate(), 300);
}

TEST_F(DeviceFixture, AStoredChoiceOverridesTheRatingUntilItIsCleared) {
    DeviceWith(8000, 4096);
    // The stored value is the profile's number, and it wins although this device rates High.
    GraphicalSettings::QualityOverride.Set(static_cast<int32_t>(Profile::Low));
    GraphicalSettings* settings = AddSettings();
    runner->StepFrames(1);
    EXPECT_EQ(GraphicalSettings::CurrentProfile(), Profile::Low);
    EXPECT_EQ(GraphicsSettings::CurrentRenderPipeline()->name, "Low");

    // A stored -1 means no choice, so rating again now gives the device's own High.
    GraphicalSettings::QualityOverride.Set(-1);
    settings->ChooseUrpProfile();
    EXPECT_EQ(GraphicalSettings::CurrentProfile(), Profile::High);
}

TEST_F(DeviceFixture, TheSettingsScreensChoiceIsStoredAndInstalledAtOnce) {
    // The device rates Low, so Medium and High below can only come from the choice.
    DeviceWith(3000, 512);
    AddSettings();
    runner->StepFrames(1);
    ASSERT_EQ(GraphicalSettings::CurrentProfile(), Profile::Low);
    struct Case {
        int32_t choice, stored;
        Profile installed;
    };
    // Anything but the three profiles means the device's rating.
    for (Case c : {Case{2, 2, Profile::High}, Case{1, 1, Profile::Medium}, Case{7, -1, Profile::Low},
                   Case{0, 0, Profile::Low}, Case{2, 2, Profile::High}, Case{-1, -1, Profile::Low}}) {
        GraphicalSettings::SetQualityChoice(c.choice);
        // The stored value tells a chosen Low from a rated one: choices 0 and 7 both install Low,
        // but the first stores 0 and the second -1.
        EXPECT_EQ(GraphicalSettings::QualityOverride.Get(), c.stored) << c.choice;
        // No frame is stepped after the choice, so it must take effect within the call.
        EXPECT_EQ(GraphicalSettings::CurrentProfile(), c.installed) << c.choice;
        EXPECT_EQ(GraphicsSettings::CurrentRenderPipeline()->name,
                  GraphicalSettings::ProfileName(c.installed));
    }
}

TEST_F(DeviceFixture, ASecondSettingsInALaterSceneRatesAgainAndGoes) {
    // Both scenes create their own settings object as they load, which sets up the duplicate.
    world->SetBuildList({{"First", {}, "", [](Scene&) { AddSettings("First"); }},
                         {"Second", {}, "", [](Scene&) { AddSettings("Second"); }}});
    DeviceWith(8000, 4096);
    world->LoadSceneNow(0);
    runner->StepFrames(1);
    Ref<GraphicalSettings> first = GraphicalSettings::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(GraphicalSettings::CurrentProfile(), Profile::High);

    // The device now rates Low instead of High. As the first component has already made its
    // rating, the change of profile shows that the second one rated too.
    DeviceWith(2000, 512);
    SceneManager::LoadScene(1);
    runner->StepFrames(2);
    EXPECT_EQ(GraphicalSettings::Instance(), first.Get()) << "the first one survives the load";
    EXPECT_EQ(GraphicalSettings::CurrentProfile(), Profile::Low)
        << "the duplicate rated again before it went";
    // Counts the settings components left in the world; comparing the instance alone would not
    // show a duplicate still alive beside it.
    int count = 0;
    world->ForEachObject([&](GameObject& o) {
        count += o.GetComponent<GraphicalSettings>() ? 1 : 0;
        return false;
    });
    EXPECT_EQ(count, 1);
}

TEST_F(DeviceFixture, ACameraOnALowDeviceKeepsItsAuthoredSettingsAndFollowsLaterChanges) {
    auto* object = GameObject::Create("Camera");
    auto* camera = object->AddComponent<Camera>();
    camera->antialiasing = AntialiasingMode::FastApproximateAntialiasing;
    camera->renderPostProcessing = true;
    object->AddComponent<URPCameraSettings>();
    // The profile and the camera's mark both start at Low, so there is no difference to act on and
    // the authored values stay.
    runner->StepFrames(3);
    EXPECT_EQ(camera->antialiasing, AntialiasingMode::FastApproximateAntialiasing);
    EXPECT_TRUE(camera->renderPostProcessing);

    GraphicalSettings::SetCurrentProfile(Profile::Medium);
    // Medium differs from the mark and is applied: no antialiasing, with post-processing left on.
    runner->StepFrames(1);
    EXPECT_EQ(camera->antialiasing, AntialiasingMode::None);
    EXPECT_TRUE(camera->renderPostProcessing);
    EXPECT_EQ(camera->antialiasingQuality, AntialiasingQuality::Low);

    GraphicalSettings::SetCurrentProfile(Profile::Low);
    runner->StepFrames(1);
    // Low is applied this time because it is a change from Medium, so the values authored at the
    // start do not come back.
    EXPECT_FALSE(camera->renderPostProcessing);
}

TEST_F(DeviceFixture, ACameraWhoseSettingsAppearLateAppliesTheProfileTheFrameAfterFindingThem) {
    GraphicalSettings::SetCurrentProfile(Profile::High);
    auto* object = GameObject::Create("Camera");
    auto* settings = object->AddComponent<URPCameraSettings>();
    // The mark must not move to High while there is no camera; if it did, the camera added later
    // would seem up to date and never get the profile.
    runner->StepFrames(3);
    EXPECT_EQ(settings->CurrentMark(), Profile::Low) << "nothing to apply to yet";

    auto* camera = object->AddComponent<Camera>();
    runner->StepFrames(1);
    EXPECT_EQ(camera->antialiasing, AntialiasingMode::None)
        << "the frame that finds the camera does nothing more";
    // The camera was found in the frame before, and this one sees that the mark still differs from
    // High and applies it.
    runner->StepFrames(1);
    EXPECT_EQ(camera->antialiasing, AntialiasingMode::FastApproximateAntialiasing);
    EXPECT_EQ(camera->antialiasingQuality, AntialiasingQuality::Medium);
    EXPECT_TRUE(camera->renderPostProcessing);
    EXPECT_EQ(settings->CurrentMark(), Profile::High);
}

TEST_F(DeviceFixture, AProfileOutsideTheThreeIsRefused) {
    auto* object = GameObject::Create("Camera");
    // Added first, so that the settings have a camera to apply the profile to.
    object->AddComponent<Camera>();
    auto* settings = object->AddComponent<URPCameraSettings>();
    // The three profiles are numbered 0 to 2, which makes 3 the first value outside them.
    GraphicalSettings::SetCurrentProfile(static_cast<Profile>(3));
    // Called directly, so that the exception reaches the check without passing through the frame
    // loop.
    EXPECT_THROW(settings->UpdateData(), std::out_of_range);
}

// Unknown and empty names give no value instead of a default profile, which leaves it to the
// caller to decide what to do.
TEST(ProfileNames, ParseIgnoresCaseAndRefusesOthers) {
    EXPECT_EQ(GraphicalSettings::ParseProfile("low"), Profile::Low);
    EXPECT_EQ(GraphicalSettings::ParseProfile("Medium"), Profile::Medium);
    EXPECT_EQ(GraphicalSettings::ParseProfile("HIGH"), Profile::High);
    EXPECT_EQ(GraphicalSettings::ParseProfile("ultra"), std::nullopt);
    EXPECT_EQ(GraphicalSettings::ParseProfile(""), std::nullopt);
}
