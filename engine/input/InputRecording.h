#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace Engine {

// What reached the input of a run, frame by frame: each frame's time as the loop gave it and the
// events that arrived for it. Frames count from 0 at the first frame recorded.
class InputRecording {
public:
    void AddFrame(float seconds) { _frameSeconds.push_back(seconds); }
    // Belongs to the frame added last.
    void AddEvent(const InputEvent& event);

    size_t FrameCount() const { return _frameSeconds.size(); }
    float FrameSeconds(size_t frame) const { return _frameSeconds.at(frame); }
    std::vector<InputEvent> EventsOf(size_t frame) const;
    size_t EventCount() const { return _events.size(); }

    // Frame times as runs of equal times, events as [frame, kind, source, x, y, key].
    nlohmann::json ToJson() const;
    // Empty with the fault in `error` when the data is not a recording.
    static std::optional<InputRecording> FromJson(const nlohmann::json& json, std::string& error);

private:
    struct Entry {
        size_t frame;
        InputEvent event;
    };
    std::vector<float> _frameSeconds;
    std::vector<Entry> _events;  // in frame order
};

}  // namespace Engine
