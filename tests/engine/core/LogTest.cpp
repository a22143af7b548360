/*
 * Checks the log through LogCapture, which collects the lines written while it lives, and through
 * the process's output streams. The enabled switch and the echo are state shared by the whole
 * process, so a test that turns one off turns it on again before it ends; otherwise later tests
 * would run with it off.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"

using namespace Engine;

namespace {

TEST(LogTest, CapturesOrdinaryAndErrorLines) {
    LogCapture log;
    Log::Info("ready");
    Log::Warning("slow frame");
    Log::Error("file missing");
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[2].level, LogLevel::Error);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"ready", "slow frame", "file missing"}));
    EXPECT_TRUE(log.Contains("ready"));
    // Contains compares whole lines, so a part of "ready" does not count.
    EXPECT_FALSE(log.Contains("rea"));
    Log::Info("ready");
    EXPECT_EQ(log.Count("ready"), 2);
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LogTest, ACaptureSeesOnlyLinesWrittenWhileItLives) {
    Log::Info("before");
    // Filled inside the block, because the capture is gone by the time "after" is written.
    std::vector<std::string> texts;
    {
        LogCapture log;
        Log::Info("during");
        texts = log.Texts();
    }
    Log::Info("after");
    EXPECT_EQ(texts, std::vector<std::string>{"during"});
}

TEST(LogTest, OneSwitchSilencesEverything) {
    LogCapture log;
    Log::SetEnabled(false);
    EXPECT_FALSE(Log::IsEnabled());
    Log::Info("hidden");
    Log::Error("hidden too");
    // Lines written while the log was off are dropped, not held back for later.
    Log::SetEnabled(true);
    Log::Info("shown");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"shown"});
}

TEST(LogTest, LinesFromManyThreadsAllArrive) {
    LogCapture log;
    Log::SetEcho(false);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) Log::Info("line");
        });
    }
    // Joining first makes sure the 4 * 100 lines are all written before they are counted.
    for (auto& t : threads) t.join();
    Log::SetEcho(true);
    EXPECT_EQ(log.Count("line"), 400);
}

}  // namespace

namespace {

TEST(LogTest, ErrorsAndWarningsReachStandardErrorWithoutTheEchoAndControlCharactersAreBlanked) {
    Log::SetEcho(false);
    LogCapture log;
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    Log::Info("quiet");
    Log::Warning("careful");
    // Each control character becomes one space. The escape after "currency " therefore leaves two
    // spaces before "[2J", and the newline becomes a space, so one message cannot pass for two
    // lines.
    Log::Error("currency \x1b[2J\x1b]0;owned\x07 USD\nfake line");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    Log::SetEcho(true);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "warning: careful\nerror: currency  [2J ]0;owned  USD fake line\n");
    // The capture holds the blanked text too, but without the "error: " that standard error gets.
    EXPECT_EQ(log.Texts().back(), "currency  [2J ]0;owned  USD fake line");
}

}  // namespace
