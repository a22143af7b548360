/*
 * Finds the environment through the current world on each call, keeping no pointer between worlds.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

RenderEnvironment& RenderSettings::Environment() {
    return World::Current().GetSystem<RenderSystem>().Environment();
}

}  // namespace Engine
