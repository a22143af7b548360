/*
 * Writes the name into the one shared record and dispatches it to the current subscribers before
 * returning.
 */
#include "src/tools/events/CvGameEvent.h"

#include "src/tools/events/CvEventManager.h"

namespace Corvane::Tools::Events {

CvGameEvent CvGameEvent::_e;

void CvGameEvent::Trigger(std::string eventName) {
    _e.SetEventName(std::move(eventName));
    // Passed by value, so a callback that triggers another name rewrites `_e` without changing the
    // event still being delivered.
    CvEventManager::TriggerEvent<CvGameEvent>(_e);
}

}  // namespace Corvane::Tools::Events
