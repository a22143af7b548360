#pragma once

#include <string>

namespace Corvane::Tools::Events {

// A named scene event, wired in the scene editor.
class CvGameEvent {
public:
    CvGameEvent() = default;
    explicit CvGameEvent(std::string eventName) : _eventName(std::move(eventName)) {}

    const std::string& EventName() const { return _eventName; }
    void SetEventName(std::string eventName) { _eventName = std::move(eventName); }

    // Publishes the name through the one reusable record.
    static void Trigger(std::string eventName);

private:
    std::string _eventName;
    static CvGameEvent _e;
};

}  // namespace Corvane::Tools::Events
