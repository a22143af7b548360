/*
 * Replaces the current world's whole environment with this component's settings on Awake.
 */
#include "engine/render/SceneAtmosphere.h"

#include "engine/render/RenderSettings.h"

namespace Engine {

void SceneAtmosphere::Awake() {
    RenderSettings::Environment() = settings;
}

}  // namespace Engine
