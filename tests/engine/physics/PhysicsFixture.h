/*
 * Gives physics tests a fresh world, a runner that steps it by 0.02 s, and short ways to put
 * colliders and bodies into it. GoogleTest builds a new fixture for each test, so nothing placed
 * by one test stays for the next.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// A world stepped at the physics rate, with helpers for the usual bodies.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { Engine::RegisterPhysicsComponents(); }

    Engine::SphereCollider* Ball(const Engine::Vector3& at, float radius = 0.5f, int layer = 0) {
        Engine::GameObject* o = Engine::GameObject::Create("Ball");
        o->SetLayer(layer);
        o->GetTransform().SetPosition(at);
        auto* c = o->AddComponent<Engine::SphereCollider>();
        c->SetRadius(radius);
        return c;
    }
    // A dynamic ball that does not fall.
    Engine::Rigidbody* FloatingBody(const Engine::Vector3& at, float mass = 1) {
        Engine::Rigidbody* body = Ball(at)->GetGameObject().AddComponent<Engine::Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        return body;
    }
    // The size is the full edge length: a box of size 2 at z = 5 has its near face at z = 4.
    Engine::BoxCollider* Box(const Engine::Vector3& at, const Engine::Vector3& size) {
        Engine::GameObject* o = Engine::GameObject::Create("Box");
        o->GetTransform().SetPosition(at);
        auto* c = o->AddComponent<Engine::BoxCollider>();
        c->SetSize(size);
        return c;
    }

    // The runner is built on the world, so the world must be declared first; it is then also
    // destroyed last.
    Engine::World world;
    Engine::HeadlessRunner runner{world, 0.02f};
};
