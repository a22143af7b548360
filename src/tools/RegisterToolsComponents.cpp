/*
 * Registers the two tool components under their bare class names; the C++ namespaces they live in
 * are not part of the registered name.
 */
#include "src/tools/RegisterToolsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/tools/demo/ExecuteEvent.h"
#include "src/tools/events/CvEventListener.h"

void RegisterToolsComponents() {
    Engine::ComponentRegistry::Register<Corvane::Tools::Events::CvEventListener>("CvEventListener");
    Engine::ComponentRegistry::Register<Corvane::Demo::Events::Scripts::ExecuteEvent>("ExecuteEvent");
}
