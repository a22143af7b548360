/*
 * Ties the enemy component types, and one animator state hook, to the names that data files use
 * for them. It only fills the registries and creates no enemy itself.
 */
#include "src/enemies/RegisterEnemiesComponents.h"

#include "engine/animation/StateMachineBehaviourRegistry.h"
#include "engine/core/ComponentRegistry.h"
#include "src/enemies/AnimationManager.h"
#include "src/enemies/AudioAutoDestroyAfterPlay.h"
#include "src/enemies/BulletScript.h"
#include "src/enemies/DeadBodySink.h"
#include "src/enemies/EnemyController.h"
#include "src/enemies/EnemyControllerRef.h"
#include "src/enemies/EnemySoundsManager.h"
#include "src/enemies/FiringBehaviour.h"
#include "src/enemies/FloatingHealth.h"
#include "src/enemies/IdleBehaviour.h"
#include "src/enemies/PartMeshes.h"
#include "src/enemies/PowerColorSwitcher.h"
#include "src/enemies/RandomGesture.h"
#include "src/enemies/WalkingBehaviour.h"

using Engine::ComponentRegistry;

// Has to run before a file that uses these names is loaded, since a name can be looked up only
// once it is registered.
void RegisterEnemiesComponents() {
    // The string is separate from the class name, so a class can be renamed without touching the
    // files as long as its string stays the same.
    ComponentRegistry::Register<EnemyController>("EnemyController");
    ComponentRegistry::Register<PowerColorSwitcher>("PowerColorSwitcher");
    ComponentRegistry::Register<IdleBehaviour>("IdleBehaviour");
    ComponentRegistry::Register<WalkingBehaviour>("WalkingBehaviour");
    ComponentRegistry::Register<FiringBehaviour>("FiringBehaviour");
    ComponentRegistry::Register<BulletScript>("BulletScript");
    ComponentRegistry::Register<AnimationManager>("AnimationManager");
    ComponentRegistry::Register<FloatingHealth>("FloatingHealth");
    ComponentRegistry::Register<EnemySoundsManager>("EnemySoundsManager");
    ComponentRegistry::Register<EnemyControllerRef>("EnemyControllerRef");
    ComponentRegistry::Register<AudioAutoDestroyAfterPlay>("AudioAutoDestroyAfterPlay");
    ComponentRegistry::Register<PartMeshes>("PartMeshes");
    ComponentRegistry::Register<DeadBodySink>("DeadBodySink");
    // This one is a StateMachineBehaviour and not a Component, hence the other registry.
    Engine::StateMachineBehaviourRegistry::Register<RandomGesture>("RandomGesture");
}
