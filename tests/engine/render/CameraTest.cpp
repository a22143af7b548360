#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace Engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    Camera* Make(const Vector3& position, const Vector3& euler) {
        auto* object = GameObject::Create("Camera");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }
    World world;
};

TEST_F(CameraTest, ScreenToWorldAndBackUndoEachOther) {
    Camera* camera = Make(Vector3(3, 1.7f, -8), Vector3(12, -30, 0));
    camera->fieldOfView = 55;
    for (Vector3 screen :
         {Vector3(0, 0, 0.3f), Vector3(270, 480, 10), Vector3(540, 960, 2), Vector3(100, 800, 45)}) {
        Vector3 world = camera->ScreenToWorldPoint(screen);
        Vector3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
        EXPECT_NEAR(back.z, screen.z, 1e-3f);
    }
}

TEST_F(CameraTest, PixelConventionIsBottomLeftWithYUp) {
    Camera* camera = Make(Vector3(0), Vector3(0));
    // The centre lies straight ahead; right and up on screen are +x and +y in the world.
    Vector3 centre = camera->ScreenToWorldPoint(Vector3(270, 480, 5));
    EXPECT_NEAR(glm::length(centre - Vector3(0, 0, 5)), 0, 1e-4f);
    Vector3 topRight = camera->ScreenToWorldPoint(Vector3(540, 960, 5));
    EXPECT_GT(topRight.x, 0);
    EXPECT_GT(topRight.y, 0);
    // The top edge is half the vertical field of view above the axis.
    EXPECT_NEAR(topRight.y, 5 * std::tan(30 * Math::Deg2Rad), 1e-4f);
    EXPECT_NEAR(topRight.x, topRight.y * 540.0f / 960.0f, 1e-4f);

    Ray ray = camera->ScreenPointToRay(Vector3(540, 960, 0));
    EXPECT_NEAR(ray.origin.z, camera->nearClipPlane, 1e-5f);
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(topRight))), 0, 1e-4f);

    // A zoom after the first use takes effect at once.
    camera->fieldOfView = 90;
    EXPECT_NEAR(camera->ScreenToWorldPoint(Vector3(540, 960, 5)).y, 5, 1e-4f);
    EXPECT_NEAR(camera->WorldToScreenPoint(Vector3(0, 5, 5)).y, 960, 1e-2f);
}

// Below its narrowest aspect a camera keeps the width it shows there; the screen conversions, the
// drawn projection and the round trip all agree on it.
TEST_F(CameraTest, ScreensNarrowerThanTheNarrowestAspectKeepItsWidthOfView) {
    struct Case {
        int width, height;
        float halfWidthAt5;  // half the width shown 5 units ahead
    };
    const float tan30 = std::tan(30 * Math::Deg2Rad);
    const Case cases[] = {
        {540, 960, 5 * tan30 * 0.5625f},  // wider than the limit: as the field of view gives
        {450, 1000, 5 * tan30 * 0.45f},   // at the limit
        {300, 900, 5 * tan30 * 0.45f},    // a 1:3 window keeps the limit's width
        {100, 1000, 5 * tan30 * 0.45f},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        Camera* camera = Make(Vector3(0), Vector3(0));
        camera->narrowestAspect = 0.45f;
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        const Vector3 corner = camera->ScreenToWorldPoint(Vector3(w, h, 5));
        EXPECT_NEAR(corner.x, c.halfWidthAt5, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(corner.x / corner.y, w / h, 1e-4f) << c.width << "x" << c.height;
        const Vector3 back = camera->WorldToScreenPoint(corner);
        EXPECT_NEAR(back.x, w, 1e-2f);
        EXPECT_NEAR(back.y, h, 1e-2f);
        const Vector4 clip = camera->ProjectionMatrix() * Vector4(corner.x, corner.y, -corner.z, 1);
        EXPECT_NEAR(clip.x / clip.w, 1, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(clip.y / clip.w, 1, 1e-4f) << c.width << "x" << c.height;
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* side = Make(Vector3(0), Vector3(0));
    side->isMain = false;
    Camera* first = Make(Vector3(0), Vector3(0));
    Camera* second = Make(Vector3(0), Vector3(0));
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
}

}  // namespace
