/*
 * Checks that a particle system shows the picture named by its sprite component, turned by the
 * particle's rotation, and that a world without a drawing surface gets no texture. A shared helper
 * builds a still, unfading emitter; the drawing test emits one particle per angle and measures
 * brightness in its four quadrants.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ContentFolder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/ParticleSprite.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

float Brightness(const Color& c) {
    return (c.r + c.g + c.b) / 3;
}

// Made from a template, as effects are, so that the picture is named before the copy wakes.
ParticleSystem* AddPictureParticles(World& world, const Vector3& position) {
    ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "tests/engine/ui/content");
    auto* object = world.CreateTemplate("Shards");
    auto* particles = object->AddComponent<ParticleSystem>();
    // With no automatic start and no emission rate, particles come from explicit Emit calls alone,
    // so a test knows how many there are.
    particles->playOnAwake = false;
    particles->rateOverTime = 0;
    particles->startSpeed = Vector2(0);
    // Long enough that a particle cannot expire in the frame that is measured.
    particles->startLifetime = Vector2(100);
    particles->startSize = Vector2(2);
    // Equal start and end colours keep the particle's age from changing its brightness.
    particles->endColor = particles->startColor;
    object->AddComponent<ParticleSprite>()->sprite = "corner_top_left";
    GameObject* copy = Instantiate(object);
    copy->GetTransform().SetPosition(position);
    return copy->GetComponent<ParticleSystem>();
}

TEST_F(RenderFixture, ParticlesShowTheirPictureTurnedByTheirRotation) {
    Camera* camera = AddCamera();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    const Vector3 centre(0, 0, 5);
    ParticleSystem* particles = AddPictureParticles(world, centre);
    ASSERT_TRUE(particles->texture);
    // A particle of size 2 reaches one unit from its centre, so half a unit right and up lands in
    // the middle of a quadrant.
    const Vector3 right = camera->GetTransform().Right() * 0.5f, up = camera->GetTransform().Up() * 0.5f;
    const Vector3 quadrants[] = {centre - right + up, centre + right + up, centre - right - up,
                                 centre + right - up};
    enum { TopLeft, TopRight, BottomLeft, BottomRight };
    // Positive angles turn counter-clockwise on screen.
    const struct {
        float degrees;
        int lit;
    } cases[] = {{0, TopLeft}, {90, BottomLeft}, {180, BottomRight}, {-90, TopRight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Particles live for 100, so without clearing, the one from the previous angle would still
        // light its own quadrant.
        particles->Clear();
        // Set ahead of Emit, since it is the rotation a new particle starts with.
        particles->startRotation = Vector2(c.degrees);
        particles->Emit(1);
        runner.StepFrames(1);
        for (int q = 0; q < 4; ++q) {
            float brightness = Brightness(PixelAt(camera->WorldToScreenPoint(quadrants[q])));
            if (q == c.lit) {
                EXPECT_GT(brightness, 0.5f) << "quadrant " << q;
            } else {
                EXPECT_LT(brightness, 0.05f) << "quadrant " << q;
            }
        }
    }
}

TEST(ParticleSpriteTest, WorldsThatDoNotDrawPaintNoPicture) {
    World world({.surface = SurfaceBackend::None});
    ParticleSystem* particles = AddPictureParticles(world, Vector3(0));
    EXPECT_FALSE(particles->texture);
}

}  // namespace
