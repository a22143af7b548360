/*
 * Sets up a player that can cast: a camera, touch input, hands and the casting component with its
 * five orb templates. SetUp builds the parts in the order they depend on each other and then runs
 * one frame. A test then injects touches with Down and Up, steps frames and looks for the orbs
 * that appear in the world.
 */
#pragma once

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "src/game/PlayerController.h"
#include "src/powers/Fire.h"
#include "src/powers/PlayerInput.h"
#include "tests/src/powers/PowersFixture.h"

// The player rig: camera, touch input, the hands and casting with the five orb templates.
class CastingFixture : public PowersFixture {
protected:
    // Half of the 540 by 960 screen that SetUp chooses; the two must change together.
    static constexpr Engine::Vector2 Centre{270, 480};

    void SetUp() override {
        // Has to come first, as the objects below are created in the world that the base fixtures
        // prepare.
        PowersFixture::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::GameObject* camera = Engine::GameObject::Create("Camera");
        // The same height as the hands below, 1.5, so view and hands line up.
        camera->GetTransform().SetPosition({0, 1.5f, 0});
        camera->AddComponent<Engine::Camera>();

        player = Engine::GameObject::Create("Player");
        playerController = player->AddComponent<PlayerController>();
        playerController->strength = 1;
        input = player->AddComponent<PlayerInput>();
        hands = Engine::Instantiate(Template("powers/Hands.json"), &player->GetTransform());
        hands->GetTransform().SetLocalPosition({0, 1.5f, 0});
        fire = player->AddComponent<Fire>();
        fire->input = input;
        // Looked up by name inside the hands, so the hands must be instantiated before this line.
        fire->instantiationTransform = hands->GetTransform().Find("OrbSpawn");
        fire->handsManager = hands->GetComponent<HandsManager>();
        fire->fireTemplate = Template("powers/orbs/FireOrb.json");
        fire->waterTemplate = Template("powers/orbs/WaterOrb.json");
        fire->leafTemplate = Template("powers/orbs/LeafOrb.json");
        fire->StoneTemplate = Template("powers/orbs/StoneOrb.json");
        fire->ThunderTemplate = Template("powers/orbs/ThunderOrb.json");
        // Comes last, so that the first frame finds the references above already filled in.
        runner->StepFrames(1);
    }

    // The callback returns false to go on to the next object, so the whole world is counted.
    int Orbs() const {
        int count = 0;
        world->ForEachObject([&](Engine::GameObject& o) {
            if (o.GetComponent<Orb>()) ++count;
            return false;
        });
        return count;
    }
    // Returns true from the callback once an orb is found, which ends the walk. The result is null
    // when there is none.
    Engine::GameObject* FindOrb() const {
        Engine::GameObject* found = nullptr;
        world->ForEachObject([&](Engine::GameObject& o) {
            if (o.GetComponent<Orb>()) found = &o;
            return found != nullptr;
        });
        return found;
    }
    // A finger down now and held; shows at the next frame.
    void Down(Engine::Vector2 at, int64_t finger = 1) { Engine::Input::InjectTouchDown(finger, at); }
    // The finger number must match the one given to Down, or the first touch stays held.
    void Up(Engine::Vector2 at, int64_t finger = 1) { Engine::Input::InjectTouchUp(finger, at); }

    // Null until SetUp fills them. The objects belong to the test's world, so nothing here deletes
    // them.
    Engine::GameObject* player = nullptr;
    PlayerController* playerController = nullptr;
    PlayerInput* input = nullptr;
    Engine::GameObject* hands = nullptr;
    Fire* fire = nullptr;
};
