/*
 * Stores a run's frame times and its input events in two lists, joined by the frame index each
 * event carries, and turns them to and from JSON. Events stay sorted by frame: AddEvent stamps the
 * newest frame, and FromJson refuses a list that goes backwards. EventsOf relies on that order for
 * its binary search. FromJson checks every element before it converts it and gives back nothing at
 * the first fault.
 */
#include "engine/input/InputRecording.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

using Kind = InputEvent::Kind;
constexpr std::array<std::pair<Kind, const char*>, 7> KindNames{{{Kind::PointerDown, "down"},
                                                                 {Kind::PointerMove, "move"},
                                                                 {Kind::PointerUp, "up"},
                                                                 {Kind::PointerCancel, "cancel"},
                                                                 {Kind::KeyDown, "keydown"},
                                                                 {Kind::KeyUp, "keyup"},
                                                                 {Kind::Quit, "quit"}}};

const char* KindName(Kind kind) {
    for (const auto& [k, name] : KindNames) {
        if (k == kind) return name;
    }
    return "";
}

// The match is exact and case-sensitive; an unknown word gives nullopt, which FromJson treats as a
// faulty event.
std::optional<Kind> KindNamed(const std::string& text) {
    for (const auto& [k, name] : KindNames) {
        if (text == name) return k;
    }
    return std::nullopt;
}

// The 1e30 bound lies well inside the range of float, so narrowing an accepted value later cannot
// give infinity.
bool IsFiniteFloat(const nlohmann::json& value) {
    return value.is_number() && std::isfinite(value.get<double>()) && std::abs(value.get<double>()) <= 1e30;
}

}  // namespace

void InputRecording::AddEvent(const InputEvent& event) {
    _events.push_back({_frameSeconds.empty() ? 0 : _frameSeconds.size() - 1, event});
}

// Finds the first entry of the frame by binary search, then copies until the frame number changes.
// A frame without events gives an empty list.
std::vector<InputEvent> InputRecording::EventsOf(size_t frame) const {
    auto first = std::lower_bound(_events.begin(), _events.end(), frame,
                                  [](const Entry& e, size_t f) { return e.frame < f; });
    std::vector<InputEvent> events;
    for (auto it = first; it != _events.end() && it->frame == frame; ++it) events.push_back(it->event);
    return events;
}

nlohmann::json InputRecording::ToJson() const {
    nlohmann::json runs = nlohmann::json::array();
    // Groups neighbours that are exactly equal: times 0.5, 0.5, 0.25 become [0.5, 2], [0.25, 1].
    // The same time coming back later starts a new run, so frame order is kept.
    for (size_t i = 0; i < _frameSeconds.size();) {
        size_t end = i;
        while (end < _frameSeconds.size() && _frameSeconds[end] == _frameSeconds[i]) ++end;
        runs.push_back({_frameSeconds[i], end - i});
        i = end;
    }
    nlohmann::json events = nlohmann::json::array();
    for (const Entry& e : _events) {
        events.push_back({e.frame, KindName(e.event.kind), e.event.source, e.event.position.x,
                          e.event.position.y, static_cast<int>(e.event.key)});
    }
    return {{"frameSeconds", runs}, {"events", events}};
}

std::optional<InputRecording> InputRecording::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object() || !json.contains("frameSeconds") || !json["frameSeconds"].is_array() ||
        !json.contains("events") || !json["events"].is_array()) {
        error = "the input needs \"frameSeconds\" and \"events\" lists";
        return std::nullopt;
    }
    InputRecording recording;
    // Two days of play at 60 frames a second; a larger count is a damaged (or hostile) file.
    constexpr size_t MaxFrames = 10000000;
    for (const nlohmann::json& run : json["frameSeconds"]) {
        // The limit is what remains of MaxFrames after the earlier runs, so it holds for the total
        // and the subtraction cannot wrap. With 9,999,990 frames read, a run of 11 is refused
        // before any memory is taken for it.
        if (!run.is_array() || run.size() != 2 || !IsFiniteFloat(run[0]) || run[0].get<double>() < 0 ||
            !run[1].is_number_unsigned() || run[1].get<uint64_t>() > MaxFrames - recording.FrameCount()) {
            error = "a frame time is not [seconds, frames]";
            return std::nullopt;
        }
        recording._frameSeconds.insert(recording._frameSeconds.end(), run[1].get<size_t>(),
                                       run[0].get<float>());
    }
    for (const nlohmann::json& e : json["events"]) {
        std::optional<Kind> kind;
        // The kind is set only for a six-element array with text in second place, so testing it
        // first below guards the indexing that follows.
        if (e.is_array() && e.size() == 6 && e[1].is_string()) kind = KindNamed(e[1].get<std::string>());
        if (!kind || !e[0].is_number_unsigned() || !e[2].is_number_integer() || !IsFiniteFloat(e[3]) ||
            !IsFiniteFloat(e[4]) || !e[5].is_number_integer() || e[5].get<int64_t>() < 0 ||
            e[5].get<int64_t>() >= static_cast<int64_t>(KeyCode::Count)) {
            error = "an event is not [frame, kind, source, x, y, key]";
            return std::nullopt;
        }
        const size_t frame = e[0].get<size_t>();
        // Several events may share a frame, but a later entry may not name an earlier one.
        if (frame >= recording.FrameCount() ||
            (!recording._events.empty() && frame < recording._events.back().frame)) {
            error = "event frames must rise and stay below the frame count";
            return std::nullopt;
        }
        InputEvent event{*kind, e[2].get<int64_t>(), Vector2(e[3].get<float>(), e[4].get<float>()),
                         static_cast<KeyCode>(e[5].get<int>())};
        recording._events.push_back({frame, event});
    }
    return recording;
}

}  // namespace Engine
