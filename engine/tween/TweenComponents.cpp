/*
 * Registers TweenAnimation under the name by which the component registry knows it.
 */
#include "engine/tween/TweenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/TweenAnimation.h"

namespace Engine {

void RegisterTweenComponents() {
    ComponentRegistry::Register<TweenAnimation>("TweenAnimation");
}

}  // namespace Engine
