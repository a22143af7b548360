/*
 * Gives render tests a world with an open render system, plus helpers that place cameras and
 * plainly coloured shapes in it. A test adds its objects, steps the runner so that a frame is
 * drawn, then reads colours back through PixelAt. SetUp has to open the system first.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"

// A world drawing to the off-screen surface, 540 x 960, keeping each presented frame.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterRenderComponents();
        system = &world.GetSystem<Engine::RenderSystem>();
        // GTEST_SKIP returns from SetUp and GoogleTest then leaves out the test body, so no test
        // runs on a system that failed to open.
        if (!system->Open(Engine::WindowOptions())) {
            GTEST_SKIP() << "no OpenGL ES context on the off-screen surface (SDL offscreen driver with EGL)";
        }
        system->SetKeepFrames(true);
    }

    // A camera at `position` looking along +z.
    Engine::Camera* AddCamera(const Engine::Vector3& position = Engine::Vector3(0)) {
        auto* object = Engine::GameObject::Create("Camera");
        object->GetTransform().SetPosition(position);
        return object->AddComponent<Engine::Camera>();
    }

    Engine::MeshRenderer* AddShape(const std::string& shape, const Engine::Vector3& position,
                                   const Engine::Color& base,
                                   const Engine::Color& emission = Engine::Color::Black()) {
        auto* object = Engine::GameObject::Create(shape);
        object->GetTransform().SetPosition(position);
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        renderer->mesh.shape = shape;
        // Each shape gets a material of its own, so recolouring one leaves the others as they are.
        renderer->material = std::make_shared<Engine::Material>();
        renderer->material->SetColor("_BaseColor", base);
        renderer->material->SetColor("_EmissionColor", emission);
        return renderer;
    }

    // Fractions are cut off, not rounded: x = 269.9 reads column 269. z is ignored.
    Engine::Color PixelAt(const Engine::Vector3& screen) const {
        return system->ReadPixels().Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    // Declared before the runner, which is built from it and destroyed before it.
    Engine::World world{{.surface = Engine::SurfaceBackend::Offscreen}};
    Engine::HeadlessRunner runner{world, 1.0f / 60.0f};
    Engine::RenderSystem* system = nullptr;
};
