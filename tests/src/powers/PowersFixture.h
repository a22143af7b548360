#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderComponents.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/UiComponents.h"
#include "src/enemies/EnemyController.h"
#include "src/enemies/RegisterEnemiesComponents.h"
#include "src/game/RegisterGameComponents.h"
#include "src/levels/RegisterLevelsComponents.h"
#include "src/powers/RegisterPowersComponents.h"

// A world stepped at 0.02 s frames over the game's content, with a fresh store.
class PowersFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 0.02f;

    void SetUp() override {
        Engine::RegisterPhysicsComponents();
        Engine::RegisterRenderComponents();
        Engine::RegisterUiComponents();
        Engine::RegisterTweenComponents();
        Engine::RegisterAnimationComponents();
        Engine::RegisterAudioComponents();
        RegisterGameComponents();
        RegisterLevelsComponents();
        RegisterEnemiesComponents();
        RegisterPowersComponents();
        Engine::ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
        _data = std::filesystem::temp_directory_path() /
                ("qm-powers-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        Engine::DataFolder::Set(_data);
        Engine::Storage::Open(_data / "settings.db");
        world = std::make_unique<Engine::World>();
        runner = std::make_unique<Engine::HeadlessRunner>(*world, Frame);
    }

    void TearDown() override {
        runner.reset();
        world.reset();
        Engine::Storage::Close();
        Engine::DataFolder::Reset();
        std::filesystem::remove_all(_data);
    }

    Engine::GameObject* Template(const std::string& path) {
        std::string error;
        Engine::GameObject* found = world->Templates().Get(path, error);
        EXPECT_NE(found, nullptr) << error;
        return found;
    }

    // A static box, or a dynamic one when `dynamic`.
    static Engine::GameObject* Box(const std::string& name, const Engine::Vector3& position,
                                   const Engine::Vector3& size = {1, 1, 1}) {
        Engine::GameObject* box = Engine::GameObject::Create(name);
        box->GetTransform().SetPosition(position);
        box->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return box;
    }

    // An enemy that reports every attempted hit in the log ("hereisDeath") and never reacts further,
    // so that the orb's and barrel's own rules are what is observed.
    static EnemyController* WatchingEnemy(Engine::GameObject& object, Orb::PowersType power) {
        auto* enemy = object.AddComponent<EnemyController>();
        enemy->SetEnabled(false);
        enemy->powerType = power;
        enemy->SetIsDead(true);
        return enemy;
    }

    int CountObjectsNamed(const std::string& part) const {
        int count = 0;
        world->ForEachObject([&](Engine::GameObject& object) {
            if (object.Name().find(part) != std::string::npos) ++count;
            return false;
        });
        return count;
    }

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::HeadlessRunner> runner;

private:
    std::filesystem::path _data;
};
