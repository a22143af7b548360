/*
 * Makes Animator available from the component registry under the name "Animator".
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace Engine {

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animator>("Animator");
}

}  // namespace Engine
