#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "src/enemies/EnemyController.h"
#include "tests/support/WorldFixture.h"

// The game's content on the shared set-up.
class PowersFixture : public WorldFixture {
protected:
    static constexpr float Frame = 0.02f;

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
};
