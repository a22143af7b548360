/*
 * Enters the agent and link types in the component registry; files refer to these strings, so
 * renaming one breaks them.
 */
#include "engine/navigation/NavigationComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/OffMeshLink.h"

namespace Engine {

void RegisterNavigationComponents() {
    ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
    ComponentRegistry::Register<OffMeshLink>("OffMeshLink");
}

}  // namespace Engine
