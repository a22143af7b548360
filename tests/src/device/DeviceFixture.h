#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/render/RenderComponents.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiComponents.h"
#include "src/device/GraphicalSettings.h"
#include "src/device/RegisterDeviceComponents.h"

// A world stepped at 0.02 s frames with a fresh store, the Low profile and the machine's own device facts.
class DeviceFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 0.02f;

    void SetUp() override {
        Engine::RegisterRenderComponents();
        Engine::RegisterUiComponents();
        RegisterDeviceComponents();
        _data = std::filesystem::temp_directory_path() /
                ("qm-device-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        Engine::DataFolder::Set(_data);
        Engine::Storage::Open(_data / "settings.db");
        GraphicalSettings::SetCurrentProfile(GraphicalSettings::ProfileType::Low);
        world = std::make_unique<Engine::World>();
        runner = std::make_unique<Engine::HeadlessRunner>(*world, Frame);
    }

    void TearDown() override {
        runner.reset();
        world.reset();
        Engine::Device::OverrideProcessorCount(-1);
        Engine::Device::OverrideSystemMemoryMB(-1);
        Engine::Device::OverrideGraphicsMemoryMB(-1);
        Engine::Application::SetTargetFrameRate(-1);
        Engine::Screen::SetSize(540, 960);
        GraphicalSettings::SetCurrentProfile(GraphicalSettings::ProfileType::Low);
        Engine::Storage::Close();
        Engine::DataFolder::Reset();
        std::filesystem::remove_all(_data);
    }

    static void DeviceWith(int ramMB, int gpuMB) {
        Engine::Device::OverrideSystemMemoryMB(ramMB);
        Engine::Device::OverrideGraphicsMemoryMB(gpuMB);
    }

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::HeadlessRunner> runner;

private:
    std::filesystem::path _data;
};
