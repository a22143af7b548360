/*
 * Checks the device figures, the haptic log line, and the desktop loop with its frame count,
 * clocks, exit code and screenshots. The loop tests give DesktopLoop::Run a number of frames, a
 * screenshot path and a fixed time step, then read the result from Time, the log or the disk. A
 * return of 0 means that the run went well, quitting included, and 1 that the screenshot failed.
 * Device overrides are static and outlive a test, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/DesktopLoop.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TempFolder.h"

using namespace Engine;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The -1 takes each override back; without it a figure set by one test would reach the
        // next.
        Device::OverrideSystemMemoryMB(-1);
        Device::OverrideGraphicsMemoryMB(-1);
        Device::OverrideReachability(-1);
        Application::SetTargetFrameRate(-1);
    }
};

TEST_F(DeviceTest, MemorySizesComeFromTheSystemUnlessOverridden) {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    in >> key >> kb;
    ASSERT_EQ(key, "MemTotal:");
    // The kernel gives kB and the division rounds down: 16303428 kB is 15921 MB. This has to come
    // before the overrides below, which hide the system's figure.
    EXPECT_EQ(Device::SystemMemoryMB(), static_cast<int>(kb / 1024));
    EXPECT_GT(Device::GraphicsMemoryMB(), 0);
    EXPECT_GE(Device::ProcessorCount(), 1);

    Device::OverrideSystemMemoryMB(5630);
    Device::OverrideGraphicsMemoryMB(2048);
    EXPECT_EQ(Device::SystemMemoryMB(), 5630);
    EXPECT_EQ(Device::GraphicsMemoryMB(), 2048);
}

TEST_F(DeviceTest, HapticPulseIsLoggedOnTheDesktop) {
    LogCapture log;
    Device::HapticPulse(HapticKind::RigidImpact);
    EXPECT_TRUE(log.Contains("haptic: rigid impact"));
}

TEST_F(DeviceTest, ReachabilityCanBeFixedForTests) {
    Device::OverrideReachability(static_cast<int>(NetworkReachability::NotReachable));
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
}

TEST_F(DeviceTest, LoopRunsTheAskedFramesOnAFixedClock) {
    World world;
    // Five steps of 0.02 s bring the clock to 0.1 whatever time the run really takes.
    EXPECT_EQ(DesktopLoop::Run(world, LoopOptions{5, "", 0.02f}), 0);
    EXPECT_EQ(Time::FrameCount(), 5u);
    EXPECT_NEAR(Time::Now(), 0.1, 1e-6);
}

TEST_F(DeviceTest, LoopHoldsTheClocksWhileTheAppIsAway) {
    World world;
    Input::InjectBackground();
    EXPECT_EQ(DesktopLoop::Run(world, LoopOptions{5, "", 0.02f}), 0);
    // The frame that reads the news still ran on the clock; the four after it stood still.
    EXPECT_EQ(Time::FrameCount(), 5u);
    EXPECT_NEAR(Time::Now(), 0.02, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.02, 1e-6);
    // The mirror image of leaving: the frame that reads the return still stands still and the four
    // after it run, so 0.02 + 4 * 0.02 = 0.1.
    Input::InjectForeground();
    EXPECT_EQ(DesktopLoop::Run(world, LoopOptions{5, "", 0.02f}), 0);
    EXPECT_NEAR(Time::Now(), 0.1, 1e-6);
}

TEST_F(DeviceTest, LoopEndsAfterTheFrameInWhichQuitWasAsked) {
    World world;
    Input::InjectQuit();
    EXPECT_EQ(DesktopLoop::Run(world, LoopOptions{100, "", 0.02f}), 0);
    // Only 2 of the 100 frames asked for are run.
    EXPECT_EQ(Time::FrameCount(), 2u);
}

TEST_F(DeviceTest, ScreenshotRunWritesAPngOffScreen) {
    World world({.surface = SurfaceBackend::Offscreen});
    if (!world.GetSystem<RenderSystem>().Open(WindowOptions()))
        GTEST_SKIP() << "no OpenGL ES context off-screen";
    GameObject::Create("Camera")->AddComponent<Camera>();
    TempFolder folder;
    std::string path = (folder.Path() / "loop.png").string();
    EXPECT_EQ(DesktopLoop::Run(world, LoopOptions{3, path, 1.0f / 60}), 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Time::FrameCount(), 3u);
}

// Headless runs: the configuration names no surface, so none is asked of SDL and nothing is drawn.
TEST_F(DeviceTest, AWorldWithoutASurfaceOpensNone) {
    World world({.surface = SurfaceBackend::None});
    LogCapture log;
    // Having no surface is a choice and not a failure, so Open returns false without logging
    // anything.
    EXPECT_FALSE(world.GetSystem<RenderSystem>().Open(WindowOptions()));
    EXPECT_FALSE(GraphicsDevice::IsOpen());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
}

TEST_F(DeviceTest, ScreenshotWithoutASurfaceFails) {
    World world;
    LogCapture log;
    TempFolder folder;
    EXPECT_EQ(DesktopLoop::Run(world, LoopOptions{3, (folder.Path() / "never.png").string(), 0.02f}), 1);
    EXPECT_TRUE(log.Contains("screenshot: no drawing surface is open"));
}

TEST_F(DeviceTest, ScreenshotNamingAFolderFailsAndKeepsIt) {
    // Both kinds matter: std::filesystem::remove deletes an empty folder but refuses a filled one,
    // so clearing the path first would do harm only in the empty case.
    for (bool empty : {true, false}) {
        World world;
        LogCapture log;
        TempFolder folder;
        const std::filesystem::path shots = folder.Path() / "shots";
        std::filesystem::create_directories(shots);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the loop runs.
        if (!empty) std::ofstream(shots / "kept.png") << "png";
        EXPECT_EQ(DesktopLoop::Run(world, LoopOptions{3, shots.string(), 0.02f}), 1);
        // No surface is open here either, yet the message about the folder is still expected.
        EXPECT_TRUE(log.Contains("screenshot: " + shots.string() + " is a folder, not a file name"));
        EXPECT_TRUE(std::filesystem::is_directory(shots)) << "empty: " << empty;
        if (!empty) {
            EXPECT_TRUE(std::filesystem::exists(shots / "kept.png"));
        }
    }
}

}  // namespace
