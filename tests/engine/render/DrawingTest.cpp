/*
 * Draws small scenes through the render fixture and checks the picture that comes back, along with
 * the draw statistics, the GPU memory count and the screenshot file. A test sets up a camera and
 * shapes, steps the runner so that a frame is drawn, and only then reads pixels, finding a thing's
 * pixel by passing its world position through the camera's WorldToScreenPoint. Render settings and
 * the pipeline asset are shared state reached through static calls, so tests set the fog or
 * profile they depend on. Colour checks compare channels or brightness with a margin, while sizes
 * and counts are mostly compared exactly.
 */
#include <GLES3/gl3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GpuMemory.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "tests/support/TempFolder.h"

using namespace Engine;

namespace {

// A plain mean without weights for the eye, so pure red, green and blue each give 1/3 and only
// colours near white come close to 1.
float Brightness(const Color& c) {
    return (c.r + c.g + c.b) / 3;
}

}  // namespace

TEST_F(RenderFixture, RedEmissiveSphereShowsAtItsProjectedPosition) {
    Camera* camera = AddCamera();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    RenderSettings::SetFog(false);
    Vector3 position(1.2f, 0.8f, 6);
    AddShape("sphere", position, Color(1, 0, 0), Color(1, 0, 0));
    runner.StepFrames(2);

    // The sphere is off centre on both axes, so a picture flipped or mirrored on either one would
    // put something other than the sphere at this pixel.
    Vector3 screen = camera->WorldToScreenPoint(position);
    ASSERT_GT(screen.x, 270);  // right of centre, above it
    ASSERT_GT(screen.y, 480);
    Color at = PixelAt(screen);
    EXPECT_GT(at.r, 0.7f);
    EXPECT_LT(at.g, 0.25f);
    EXPECT_LT(at.b, 0.25f);
    // The mirrored point on the other side of the screen stays background.
    Color mirrored = PixelAt(Vector3(540 - screen.x, 960 - screen.y, 0));
    EXPECT_LT(Brightness(mirrored), 0.1f);
}

TEST_F(RenderFixture, FogColourChangesThePicture) {
    Camera* camera = AddCamera();
    Vector3 position(0, 0, 30);
    // The wall is a neutral grey, so a clear lead of red over blue, or the reverse, has to come
    // from the fog.
    MeshRenderer* wall = AddShape("box", position, Color(0.2f, 0.2f, 0.2f));
    wall->GetTransform().SetLocalScale(Vector3(20, 20, 1));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Exponential);
    // By the usual exponential formula, density 0.05 over 30 units leaves exp(-1.5), about 22 % of
    // the wall's own colour, and the rest is fog.
    RenderSettings::SetFogDensity(0.05f);
    Vector3 screen = camera->WorldToScreenPoint(position);

    RenderSettings::SetFogColor(Color(1, 0.2f, 0.2f));
    runner.StepFrames(1);
    Color reddish = PixelAt(screen);
    RenderSettings::SetFogColor(Color(0.2f, 0.2f, 1));
    runner.StepFrames(1);
    Color bluish = PixelAt(screen);
    EXPECT_GT(reddish.r, reddish.b + 0.2f);
    EXPECT_GT(bluish.b, bluish.r + 0.2f);

    // The control: with the fog off the same pixel must be nearly neutral again, which rules out a
    // tint from the light or the sky.
    RenderSettings::SetFog(false);
    runner.StepFrames(1);
    Color clear = PixelAt(screen);
    EXPECT_LT(std::abs(clear.r - clear.b), 0.08f);
}

TEST_F(RenderFixture, SkyMaterialChosenAtRunTimeChangesThePicture) {
    AddCamera();
    RenderSettings::SetFog(false);
    // Both warm colours have more red than blue and both cold ones more blue than red, so the
    // checks hold wherever in the gradient the sampled pixel falls.
    auto warm = std::make_shared<Material>("Sky");
    warm->SetColor("_TopColor", Color(1, 0.5f, 0.1f));
    warm->SetColor("_HorizonColor", Color(1, 0.8f, 0.5f));
    auto cold = std::make_shared<Material>("Sky");
    cold->SetColor("_TopColor", Color(0.05f, 0.1f, 0.6f));
    cold->SetColor("_HorizonColor", Color(0.5f, 0.7f, 1));

    RenderSettings::SetSkybox(warm);
    runner.StepFrames(1);
    Color top = system->ReadPixels().Pixel(270, 900);
    EXPECT_GT(top.r, top.b + 0.2f);
    // Only the material is swapped between the two frames; a sky kept from the first frame would
    // fail the second check.
    RenderSettings::SetSkybox(cold);
    runner.StepFrames(1);
    top = system->ReadPixels().Pixel(270, 900);
    EXPECT_GT(top.b, top.r + 0.2f);
}

TEST_F(RenderFixture, PropertyBlockColourShowsOnTheNextFrame) {
    Camera* camera = AddCamera();
    RenderSettings::SetFog(false);
    Vector3 position(0, 0, 5);
    MeshRenderer* renderer = AddShape("sphere", position, Color::White());
    // It has the same shape and colour as the first sphere, so an override written into anything
    // the two share would turn this one blue as well.
    MeshRenderer* neighbour = AddShape("sphere", Vector3(-1.5f, 0, 5), Color::White());
    runner.StepFrames(1);
    // Blue minus red is about zero for a white surface under white light. Comparing it with the
    // value from before the change cancels a tint that the light or sky gives both spheres.
    auto blueness = [](const Color& c) { return c.b - c.r; };
    float before = blueness(PixelAt(camera->WorldToScreenPoint(position)));

    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    // Nothing has been set on this renderer yet, and a colour missing from a block reads as Clear.
    EXPECT_EQ(block.GetColor("_BaseColor"), Color::Clear());
    block.SetColor("_BaseColor", Color(0, 0, 1));
    // The emission adds blue that does not depend on how the light falls on the sphere, which
    // helps the change clear the 0.3 margin.
    block.SetColor("_EmissionColor", Color(0, 0, 0.8f));
    renderer->SetPropertyBlock(block);
    runner.StepFrames(1);
    EXPECT_GT(blueness(PixelAt(camera->WorldToScreenPoint(position))), before + 0.3f);
    // The shared look of the other renderer is untouched.
    Color other = PixelAt(camera->WorldToScreenPoint(neighbour->GetTransform().Position()));
    EXPECT_NEAR(blueness(other), before, 0.05f);

    // Reading into a fresh block shows that the renderer itself holds the override, not just the
    // block it was given.
    MaterialPropertyBlock read;
    renderer->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_BaseColor"), Color(0, 0, 1));
}

TEST_F(RenderFixture, TextureCoordinatesAndVertexGlowReachThePixelsTheyBelongTo) {
    Camera* camera = AddCamera();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    RenderSettings::SetFog(false);
    // An unlit square facing the camera from either side, its uv running from the bottom left.
    auto square = [&](const Vector3& center, std::shared_ptr<Texture> texture, const Vector3& glow) {
        auto mesh = std::make_shared<Mesh>();
        // The centre goes into the vertices and the object's transform is left alone, so mesh
        // coordinates are also world coordinates.
        mesh->vertices = {center + Vector3(-1, -1, 0), center + Vector3(1, -1, 0), center + Vector3(1, 1, 0),
                          center + Vector3(-1, 1, 0)};
        mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->emission.assign(4, glow);
        // The last two triangles repeat the first two in reverse winding, so back face culling
        // cannot hide the square from either side.
        mesh->indices = {0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0};
        mesh->RecalculateNormals();
        mesh->MarkChanged();
        auto* object = GameObject::Create("Square");
        object->AddComponent<MeshFilter>()->sharedMesh = mesh;
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->material = std::make_shared<Material>("Unlit");
        // Without a texture the base is black, so whatever colour is seen comes from the vertex
        // glow alone.
        renderer->material->SetColor("_BaseColor", texture ? Color::White() : Color::Black());
        if (texture) renderer->material->SetMainTexture(texture);
    };
    // Rows from v = 0: red, green over blue, white.
    auto quarters = std::make_shared<Texture>(
        2, 2, std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    quarters->filterMode = FilterMode::Point;
    square(Vector3(-1.2f, 0, 8), quarters, Vector3(0));
    square(Vector3(1.2f, 0, 8), nullptr, Vector3(0.1f, 0.3f, 0.9f));
    runner.StepFrames(2);

    // The textured points are the centres of the quarters: the square spans x from -2.2 to -0.2,
    // so x = -1.7 is u = 0.25 and x = -0.7 is u = 0.75. Likewise y = -0.5 is v = 0.25.
    struct Case {
        Vector3 at;
        Color expected;
    } cases[] = {{{-1.7f, -0.5f, 8}, Color(1, 0, 0)},
                 {{-0.7f, -0.5f, 8}, Color(0, 1, 0)},
                 {{-1.7f, 0.5f, 8}, Color(0, 0, 1)},
                 {{-0.7f, 0.5f, 8}, Color(1, 1, 1)},
                 {{1.2f, 0, 8}, Color(0.1f, 0.3f, 0.9f)}};
    for (const Case& c : cases) {
        const Color seen = PixelAt(camera->WorldToScreenPoint(c.at));
        // Tone mapping and the vignette shift the values, not the order of the channels.
        const float channels[] = {seen.r, seen.g, seen.b},
                    wanted[] = {c.expected.r, c.expected.g, c.expected.b};
        // Only pairs that differ in the expected colour are compared. For (0.1, 0.3, 0.9) blue
        // must lead green and red, and green must lead red; for pure green the pair red and blue
        // is left open.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (wanted[i] > wanted[j]) {
                    EXPECT_GT(channels[i], channels[j] + 0.1f) << "at " << c.at.x << ", " << c.at.y;
                }
            }
        }
        // White has equal channels, so the loop above compares nothing for it and brightness is
        // the check that remains.
        if (c.expected == Color::White()) {
            EXPECT_GT(Brightness(seen), 0.6f);
        }
    }
}

TEST_F(RenderFixture, EqualPartsDrawInFewInstancedBatches) {
    // From z = -10 the grid is 20 units ahead, far enough for x and y from -5 to 4 to fit in the
    // narrow portrait picture.
    AddCamera(Vector3(0, 0, -10));
    for (int i = 0; i < 100; ++i) {
        // Odd numbers are spheres and even ones capsules, 50 of each in one colour, which is why
        // two batches are expected. Shape 37 stands at x = 2, y = -2.
        AddShape(i % 2 ? "sphere" : "capsule",
                 Vector3(static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 5, 10), Color(1, 0, 0));
    }
    runner.StepFrames(1);
    EXPECT_EQ(system->Stats().renderers, 100);
    EXPECT_EQ(system->Stats().batches, 2);
    // With the sky and the post passes, still nowhere near one call per renderer.
    EXPECT_LT(system->Stats().drawCalls, 20);
}

TEST_F(RenderFixture, DataGivenToGlIsCountedUntilReleased) {
    using Kind = GpuMemory::Kind;
    // The fixture may already hold GPU data of its own, so the checks look at differences from
    // these starting values.
    const int64_t meshesBefore = GpuMemory::InUse(Kind::Mesh);
    const int64_t texturesBefore = GpuMemory::InUse(Kind::Texture);
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->indices = {0, 1, 2};
    mesh->MarkChanged();
    // Asking for the vertex array uploads the mesh. It has positions only, yet the full layout is
    // counted: 3 * 15 * 4 = 180 bytes of vertices and 12 of indices, 192 together.
    mesh->GpuVertexArray();
    // Fifteen floats a vertex (position, normal, uv, colour, emission) and an index each.
    EXPECT_EQ(GpuMemory::InUse(Kind::Mesh) - meshesBefore, 3 * 15 * 4 + 3 * 4);
    auto point = std::make_shared<Texture>(4, 4, std::vector<uint8_t>(64, 255));
    point->filterMode = FilterMode::Point;
    point->GpuHandle();
    // The filter mode stays at its default here, and that is what brings the mipmaps. They are
    // counted as a third on top: 64 * 4 / 3 is 85 in whole numbers, though levels of 64, 16 and 4
    // bytes add up to 84.
    auto smooth = std::make_shared<Texture>(4, 4, std::vector<uint8_t>(64, 255));
    smooth->GpuHandle();
    // The smooth one carries its mipmaps.
    EXPECT_EQ(GpuMemory::InUse(Kind::Texture) - texturesBefore, 64 + 64 * 4 / 3);
    EXPECT_GE(GpuMemory::PeakTotal(), GpuMemory::InUse(Kind::Mesh) + GpuMemory::InUse(Kind::Texture));

    // These are meant to be the last references, so the objects die here. A cache still holding
    // one would keep its bytes in the count.
    mesh.reset();
    point.reset();
    smooth.reset();
    EXPECT_EQ(GpuMemory::InUse(Kind::Mesh), meshesBefore);
    EXPECT_EQ(GpuMemory::InUse(Kind::Texture), texturesBefore);
}

TEST_F(RenderFixture, RenderTargetsAreMadeForThePassesThatRunAndCountedUntilClosed) {
    using Kind = GpuMemory::Kind;
    const int64_t before = GpuMemory::InUse(Kind::RenderTarget);
    AddCamera();
    // This has to come before the first frame, or targets for bloom could already be in the count.
    system->Environment().bloomIntensity = 0;
    runner.StepFrames(1);
    // The frame's colour and its depth, four bytes a pixel each; no bloom chain for a picture without bloom.
    const int64_t frame = GpuMemory::InUse(Kind::RenderTarget) - before;
    EXPECT_EQ(frame, 540 * 960 * (4 + 4));
    // Bloom switched on between frames must get its targets with the next frame. The plain frame
    // takes 540 * 960 * 8 = 4147200 bytes, and the bloom chain comes on top.
    system->Environment().bloomIntensity = 0.7f;
    runner.StepFrames(1);
    EXPECT_GT(GpuMemory::InUse(Kind::RenderTarget) - before, frame);
    system->Close();
    EXPECT_EQ(GpuMemory::InUse(Kind::RenderTarget), before);
}

TEST_F(RenderFixture, ARecipeTextureKeepsOnlyItsGlCopyAndIsPaintedAgainForANewContext) {
    auto checker = Texture::Checker(Color(1, 0, 0), Color(0, 0, 1), 8, 2);
    // Taken before the first upload, as the reference for both the GL copy and the later repaint.
    const std::vector<uint8_t> painted = checker->Pixels();
    // OpenGL ES has no call to read a texture back directly, so it is attached to a temporary
    // framebuffer and read from there. GpuHandle is asked for on each call, which lets the texture
    // upload itself again after the context has changed.
    auto glPixels = [&] {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, checker->GpuHandle(), 0);
        // The buffer takes its size from the painted pixels, and glReadPixels writes 8 * 8 * 4 =
        // 256 bytes into it. Change the checker's size and the read size together.
        std::vector<uint8_t> read(painted.size());
        glReadPixels(0, 0, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return read;
    };
    EXPECT_EQ(glPixels(), painted);
    EXPECT_EQ(checker->Pixels(), painted) << "asked for again after the upload";

    // Closing ends the GL context, and the texture name from the first upload goes with it. The
    // same Texture object must then produce a new one with equal pixels.
    system->Close();
    ASSERT_TRUE(system->Open(WindowOptions()));
    EXPECT_EQ(glPixels(), painted) << "uploaded again in the new context";
}

TEST_F(RenderFixture, HighProfileCastsShadowsOnTheGround) {
    Camera* camera = AddCamera(Vector3(0, 4, -6));
    camera->GetTransform().SetEulerAngles(Vector3(30, 0, 0));
    RenderSettings::SetFog(false);
    auto* sun = GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles(Vector3(90, 0, 0));  // straight down
    sun->AddComponent<Light>();
    AddShape("plane", Vector3(0), Color(0.8f, 0.8f, 0.8f));
    // The box covers x and z from -0.5 to 0.5 with its underside at 1.4. The line from the camera
    // to the shaded point passes that height at z of about -2.3, well in front of the box, so the
    // box shades the point without hiding it.
    AddShape("box", Vector3(0, 1.5f, 0), Color(0.8f, 0.8f, 0.8f))
        ->GetTransform()
        .SetLocalScale(Vector3(1, 0.2f, 1));
    // Just beside the box's footprint, under its edge, stays lit; the middle is under it.
    Vector3 under = camera->WorldToScreenPoint(Vector3(0, 0, -0.3f));
    Vector3 beside = camera->WorldToScreenPoint(Vector3(2, 0, -0.3f));

    // The same pixel is read under both profiles with nothing else changed, so the drop in
    // brightness comes from the profile.
    GraphicsSettings::SetRenderPipelineAsset(RenderPipelineAsset::Medium());
    runner.StepFrames(1);
    float unshadowed = Brightness(PixelAt(under));
    GraphicsSettings::SetRenderPipelineAsset(RenderPipelineAsset::High());
    runner.StepFrames(1);
    float shadowed = Brightness(PixelAt(under));
    EXPECT_LT(shadowed, unshadowed - 0.1f);
    // The lit point is compared within the High picture, so a profile that merely darkened
    // everything would fail.
    EXPECT_GT(Brightness(PixelAt(beside)), shadowed + 0.1f);
}

TEST_F(RenderFixture, AdditiveParticlesBrightenTheirEmitter) {
    Camera* camera = AddCamera();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    auto* object = GameObject::Create("Sparks");
    object->GetTransform().SetPosition(Vector3(0, 0, 5));
    auto* particles = object->AddComponent<ParticleSystem>();
    // With no automatic start, no rate and no speed, the only particles are those from Emit, and
    // they stay where they are born.
    particles->playOnAwake = false;
    particles->rateOverTime = 0;
    particles->startSpeed = Vector2(0);
    particles->startSize = Vector2(1);
    particles->startColor = Color(1, 0.6f, 0.1f);
    // Equal start and end colours keep the particles' age out of the expected colour.
    particles->endColor = Color(1, 0.6f, 0.1f);
    Vector3 screen = camera->WorldToScreenPoint(Vector3(0, 0, 5));
    // This frame, drawn before Emit, shows that the spot is black without particles.
    runner.StepFrames(1);
    EXPECT_LT(Brightness(PixelAt(screen)), 0.05f);
    particles->Emit(20);
    runner.StepFrames(1);
    Color lit = PixelAt(screen);
    EXPECT_GT(lit.r, 0.5f);
    EXPECT_GT(lit.r, lit.b);
    EXPECT_EQ(system->Stats().particles, 20);
}

TEST_F(RenderFixture, ScreenshotWritesThePresentedFrameAsPng) {
    AddCamera();
    TempFolder folder;
    std::string path = (folder.Path() / "shot.png").string();
    // The request alone is not enough: the file is expected once the next frame has been drawn.
    system->RequestScreenshot(path);
    runner.StepFrames(1);
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    // These 24 bytes are the 8 byte PNG signature, the chunk length, the type at 12, the width at
    // 16 and the height at 20.
    unsigned char head[24];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 12), 4), "IHDR");
    // PNG stores numbers with the high byte first: 540 arrives as 0, 0, 2, 28, and 2 * 256 + 28 =
    // 540.
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    EXPECT_EQ(be32(16), 540);
    EXPECT_EQ(be32(20), 960);
    // More than 2073600 bytes means four bytes a pixel stored without compression; a writer that
    // compressed its output would fail here.
    EXPECT_GT(std::filesystem::file_size(path), 540u * 960u * 4u);
}

// The look of a small scene read from a scene file; the picture is left for people to look at.
TEST_F(RenderFixture, ShowcaseSceneFromFileDrawsWithGlowFogAndSky) {
    // The content folder must be set before the scene loads, as the scene's file name is looked up
    // there.
    ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "tests/engine/render/content");
    world.SetBuildList({SceneEntry{"Showcase", {}, "showcase.json", nullptr}});
    world.LoadSceneNow(0);
    GraphicsSettings::SetRenderPipelineAsset(RenderPipelineAsset::High());
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    std::filesystem::create_directories(QM_SCREENSHOT_DIR);
    std::string path = std::string(QM_SCREENSHOT_DIR) + "/showcase.png";
    runner.StepFrames(30);
    system->RequestScreenshot(path);
    runner.StepFrames(1);
    std::printf("showcase picture: %s\n", path.c_str());

    // These world positions match things placed in showcase.json, so moving them there means
    // changing them here.
    Color fire = PixelAt(camera->WorldToScreenPoint(Vector3(-2.2f, 1.1f, 0)));
    EXPECT_GT(fire.r, fire.b + 0.3f);
    Color water = PixelAt(camera->WorldToScreenPoint(Vector3(0, 1.1f, 1.5f)));
    EXPECT_GT(water.b, water.r + 0.2f);
    Color sky = system->ReadPixels().Pixel(270, 950);
    EXPECT_GT(sky.b, sky.r);
    // Spheres of every size share a batch, so do cylinders of every size.
    EXPECT_LE(system->Stats().batches, 9);
    // At least 15 renderers in at most 9 batches proves that some are drawn together.
    EXPECT_GE(system->Stats().renderers, 15);
}
