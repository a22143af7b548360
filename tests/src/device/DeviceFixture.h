/*
 * Gives the device tests a common starting point and puts the global device facts, frame rate,
 * screen size and profile back afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "src/device/GraphicalSettings.h"
#include "tests/support/WorldFixture.h"

// A world stepped at 0.02 s frames with a fresh store, the Low profile and the machine's own device facts.
class DeviceFixture : public WorldFixture {
protected:
    static constexpr float Frame = 0.02f;

    void SetUp() override {
        WorldFixture::SetUp();
        GraphicalSettings::SetCurrentProfile(GraphicalSettings::ProfileType::Low);
    }

    void TearDown() override {
        WorldFixture::TearDown();
        // The overrides are static and outlive the world, so without this a faked device would
        // leak into the next test. Passing -1 hands the question back to the real machine.
        Engine::Device::OverrideProcessorCount(-1);
        Engine::Device::OverrideSystemMemoryMB(-1);
        Engine::Device::OverrideGraphicsMemoryMB(-1);
        Engine::Application::SetTargetFrameRate(-1);
        Engine::Screen::SetSize(540, 960);
        GraphicalSettings::SetCurrentProfile(GraphicalSettings::ProfileType::Low);
    }

    // Fakes both memory sizes together, in megabytes, because the profile rating looks at the
    // pair.
    static void DeviceWith(int ramMB, int gpuMB) {
        Engine::Device::OverrideSystemMemoryMB(ramMB);
        Engine::Device::OverrideGraphicsMemoryMB(gpuMB);
    }
};
