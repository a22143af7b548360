#include "src/tools/events/CvEventListener.h"

#include "src/tools/events/RegisterEvent.h"

namespace Corvane::Tools::Events {

void CvEventListener::OnEnable() {
    RegisterEvent::CvEventStartListening<CvGameEvent>(this);
}

void CvEventListener::OnDisable() {
    RegisterEvent::CvEventStopListening<CvGameEvent>(this);
}

void CvEventListener::OnCvEvent(CvGameEvent cvEventData) {
    if (cvEventData.EventName() != eventName) return;
    // A copy, since a callback may disable or destroy this listener.
    std::vector<std::function<void()>> callbacks = onCvGameEvent;
    for (const auto& callback : callbacks) {
        if (callback) callback();
    }
}

}  // namespace Corvane::Tools::Events
