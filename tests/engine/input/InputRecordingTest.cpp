/*
 * Records a short run's input, sends it through JSON text and replays it into a second world.
 * RecordSomePlay steps a world four times with a recorder attached, and two of the tests start
 * from the recording it returns. The replaying player supplies both the events and the frame
 * times, so each replayed step is given the time the player names. Malformed recordings must be
 * refused with a message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"

using namespace Engine;

namespace {

// A run's input: a tap that waits a frame for its release, a key, then a frame of its own time.
InputRecording RecordSomePlay() {
    // The recorder is declared after the world it is given, so it is destroyed first, while that
    // world still exists.
    World world;
    InputRecorder recorder(world);
    world.Step(0.5f);
    Input::InjectTap(Vector2(10.25f, 20.5f));
    Input::InjectKeyDown(KeyCode::Alpha3);
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    world.Step(0.04f);
    return recorder.Recording();
}

}  // namespace

TEST(InputRecordingTest, KeepsEveryFrameTimeAndEventThroughItsFile) {
    const InputRecording recorded = RecordSomePlay();
    ASSERT_EQ(recorded.FrameCount(), 4u);
    EXPECT_EQ(recorded.FrameSeconds(0), 0.5f);
    EXPECT_EQ(recorded.FrameSeconds(3), 0.04f);
    // What arrived for a frame is recorded with it, even the release that applies a frame later.
    EXPECT_TRUE(recorded.EventsOf(0).empty());
    // A tap makes two events, its press and its release, and the key press is the third.
    ASSERT_EQ(recorded.EventsOf(1).size(), 3u);
    EXPECT_TRUE(recorded.EventsOf(2).empty());

    std::string error;
    // Goes through text, so 1/60 as a float must survive being printed and parsed exactly.
    auto read = InputRecording::FromJson(nlohmann::json::parse(recorded.ToJson().dump()), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->ToJson(), recorded.ToJson());
    EXPECT_EQ(read->FrameSeconds(1), 1.0f / 60.0f);
    const InputEvent up = read->EventsOf(1)[1];
    EXPECT_EQ(up.kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(up.position, Vector2(10.25f, 20.5f));
}

TEST(InputRecordingTest, RefusesDataThatIsNotARecording) {
    // Each text is valid JSON, so the refusal comes from FromJson and not from the parser. The
    // last one holds 1e300, far above the largest float, about 3.4e38.
    const char* cases[] = {
        R"([])",
        R"({"frameSeconds": [[0.1, 2]]})",
        R"({"frameSeconds": [[-1, 2]], "events": []})",
        R"({"frameSeconds": [[0.1, 2]], "events": [[0, "jump", -1, 0, 0, 0]]})",
        R"({"frameSeconds": [[0.1, 2]], "events": [[2, "down", -1, 0, 0, 0]]})",
        R"({"frameSeconds": [[0.1, 2]], "events": [[1, "down", -1, 0, 0, 0], [0, "up", -1, 0, 0, 0]]})",
        R"({"frameSeconds": [[0.1, 2]], "events": [[0, "keydown", 0, 0, 0, 9999]]})",
        R"({"frameSeconds": [[0.1, 2]], "events": [[0, "down", -1, 1e300, 0, 0]]})",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(InputRecording::FromJson(nlohmann::json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(InputRecordingTest, APlayerFeedsTheRecordingInPlaceOfInjectionsButKeepsAQuit) {
    InputRecording recording = RecordSomePlay();
    World world;
    InputPlayer player(world, std::move(recording));
    // Taps the game itself injects during a replay are already in the recording.
    Input::InjectTap(Vector2(300, 300));
    world.Step(player.NextFrameSeconds());
    EXPECT_EQ(Input::TouchCount(), 0);
    world.Step(player.NextFrameSeconds());
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10.25f, 20.5f));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha3));
    Input::InjectQuit();
    world.Step(player.NextFrameSeconds());
    EXPECT_TRUE(Input::QuitRequested());
    // Asking for the frame time does not advance the replay, only the step does: this call and the
    // next both give 0.04.
    EXPECT_EQ(player.NextFrameSeconds(), 0.04f);
    world.Step(player.NextFrameSeconds());
    EXPECT_TRUE(player.Finished());
}
