/*
 * Writes one log line whenever the component is disabled.
 */
#include "src/screens/AddCallingComplete.h"

#include "engine/core/Log.h"

void AddCallingComplete::OnDisable() {
    Engine::Log::Info("disabling--");
}
