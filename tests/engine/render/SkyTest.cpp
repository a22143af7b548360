#include <cmath>

#include "RenderFixture.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

using namespace Engine;

namespace {

// A blue sky without haze, whose clouds (when it has any) are plainly red.
std::shared_ptr<Material> BlueSky(float cover) {
    auto sky = std::make_shared<Material>("Sky");
    sky->SetColor("_TopColor", Color(0.1f, 0.2f, 0.9f));
    sky->SetColor("_HorizonColor", Color(0.1f, 0.2f, 0.9f));
    sky->SetColor("_CloudColor", Color(1, 0, 0));
    sky->SetColor("_CloudShade", Color(1, 0, 0));
    sky->SetFloat("_SunGlow", 0);
    sky->SetFloat("_CloudCover", cover);
    return sky;
}

// The share of the upper half of the picture that is redder than it is blue.
float RedShareAbove(const Bitmap& frame) {
    int red = 0, all = 0;
    for (int y = frame.height / 2 + 40; y < frame.height; y += 8) {
        for (int x = 0; x < frame.width; x += 8, ++all) {
            Color c = frame.Pixel(x, y);
            red += c.r > c.b ? 1 : 0;
        }
    }
    return static_cast<float>(red) / static_cast<float>(all);
}

}  // namespace

TEST_F(RenderFixture, CloudCoverSetsHowMuchOfTheSkyTheCloudsHide) {
    AddCamera()->GetTransform().SetEulerAngles(Vector3(-30, 0, 0));
    RenderSettings::SetFog(false);
    struct Case {
        float cover, least, most;
    };
    for (Case c : {Case{0, 0, 0}, Case{0.4f, 0.05f, 0.7f}, Case{1, 0.95f, 1}}) {
        RenderSettings::SetSkybox(BlueSky(c.cover));
        runner.StepFrames(1);
        float share = RedShareAbove(system->ReadPixels());
        EXPECT_GE(share, c.least) << "cover " << c.cover;
        EXPECT_LE(share, c.most) << "cover " << c.cover;
    }
}

TEST_F(RenderFixture, SunDiscStandsWhereTheSkyPlacesItOrTowardsTheLight) {
    Camera* camera = AddCamera();
    RenderSettings::SetFog(false);
    auto* light = GameObject::Create("Sun")->AddComponent<Light>();
    // The light shines from behind the camera, so its own sun is out of view.
    light->GetTransform().SetEulerAngles(Vector3(30, 0, 0));
    auto sky = BlueSky(0);
    sky->SetColor("_SunColor", Color(1, 1, 0.2f));
    RenderSettings::SetSkybox(sky);
    // Ten degrees up, ten to the right of straight ahead.
    const Vector3 towards(std::sin(glm::radians(10.0f)) * std::cos(glm::radians(10.0f)),
                          std::sin(glm::radians(10.0f)),
                          std::cos(glm::radians(10.0f)) * std::cos(glm::radians(10.0f)));
    const Vector3 screen = camera->WorldToScreenPoint(towards * 100.0f);
    const Vector3 mirrored(540 - screen.x, screen.y, 0);
    runner.StepFrames(1);
    EXPECT_LT(PixelAt(screen).g, 0.5f);

    sky->SetFloat("_SunAzimuth", 10);
    sky->SetFloat("_SunElevation", 10);
    runner.StepFrames(1);
    Color sun = PixelAt(screen);
    EXPECT_GT(sun.r, 0.9f);
    EXPECT_GT(sun.g, 0.9f);
    EXPECT_LT(PixelAt(mirrored).g, 0.5f);

    // Unplaced, the sun follows the light: turned to shine from that point of the sky.
    auto unplaced = BlueSky(0);
    unplaced->SetColor("_SunColor", Color(1, 1, 0.2f));
    RenderSettings::SetSkybox(unplaced);
    light->GetTransform().SetEulerAngles(Vector3(10, 190, 0));
    runner.StepFrames(1);
    EXPECT_GT(PixelAt(screen).g, 0.9f);
    EXPECT_LT(PixelAt(mirrored).g, 0.5f);
}
