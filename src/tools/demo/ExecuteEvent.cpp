/*
 * Publishes the component's `eventName` on the event bus; the subscribers run before Execute
 * returns.
 */
#include "src/tools/demo/ExecuteEvent.h"

#include "src/tools/events/CvGameEvent.h"

namespace Corvane::Demo::Events::Scripts {

void ExecuteEvent::Execute() {
    Corvane::Tools::Events::CvGameEvent::Trigger(eventName);
}

}  // namespace Corvane::Demo::Events::Scripts
