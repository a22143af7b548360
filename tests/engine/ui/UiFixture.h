/*
 * Gives interface tests a world with one canvas on a 400 x 300 screen, helpers that place elements
 * and buttons by their bottom-left corner, and a tap that goes straight to the UiSystem. Clicks on
 * buttons made by ButtonAt end up in one shared counter. A test class with its own SetUp has to
 * call this one first, since the helpers need the canvas it creates.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ContentFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

// A world with a canvas whose units are screen pixels unless a test sets a scaler.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterUiComponents();
        // The shipped content, for its fonts.
        Engine::ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
        Engine::Screen::SetSize(400, 300);
        canvasObject = Engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
    }
    // The screen size is global and outlasts the fixture, so it is put back for whatever runs next
    // in the process.
    void TearDown() override { Engine::Screen::SetSize(540, 960); }

    Engine::UiSystem& Ui() { return world.GetSystem<Engine::UiSystem>(); }

    // An element anchored at the parent's bottom-left corner, pivot bottom-left, at `min` with `size`.
    Engine::GameObject* Element(Engine::GameObject* parent, const char* name, Engine::Vector2 min,
                                Engine::Vector2 size) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform().SetParent(&parent->GetTransform(), false);
        auto* rt = object->AddComponent<Engine::RectTransform>();
        // With anchors and pivot at zero, anchoredPosition is the corner itself and sizeDelta the
        // full size: min (10, 20) with size (100, 50) reaches to (110, 70).
        rt->anchorMin = rt->anchorMax = rt->pivot = Engine::Vector2(0);
        rt->anchoredPosition = min;
        rt->sizeDelta = size;
        return object;
    }
    Engine::Button* ButtonAt(Engine::Vector2 min, Engine::Vector2 size, const char* name = "Button") {
        Engine::GameObject* object = Element(canvasObject, name, min, size);
        object->AddComponent<Engine::Image>();
        auto* button = object->AddComponent<Engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        return button;
    }
    // No frame runs between press and release. Different points make a press that ends elsewhere.
    void Tap(Engine::Vector2 down, Engine::Vector2 up, int finger = 0) {
        Ui().PointerDown(finger, down);
        Ui().PointerUp(finger, up);
    }

    Engine::World world;
    Engine::GameObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
    int clicks = 0;
};
