#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ContentFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/FieldProbe.h"
#include "tests/engine/core/Recorder.h"

// A fresh world stepped at 0.02 s frames (one fixed step per frame), with the call list cleared
// and the content folder set to this folder's fixtures.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        Engine::ComponentRegistry::Register<Recorder>("Recorder");
        Engine::ComponentRegistry::Register<FieldProbe>("FieldProbe");
        Recorder::Calls().clear();
        Engine::ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "tests/engine/core/fixtures");
    }
    ~CoreTest() override { Engine::ContentFolder::Set("content"); }

    // A live object at the root of the active scene with a Recorder.
    Recorder* Make(const std::string& name, Engine::Transform* parent = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        if (parent) object->GetTransform().SetParent(parent, false);
        return object->AddComponent<Recorder>();
    }

    Engine::World world;
    Engine::HeadlessRunner runner{world, 0.02f};
};

using Calls = std::vector<std::string>;
