/*
 * Writes the component's settings over the shared render environment on Awake.
 */
#include "engine/render/internal/SceneAtmosphere.h"

#include "engine/render/RenderSettings.h"

namespace Engine {

void SceneAtmosphere::Awake() {
    RenderSettings::Environment() = settings;
}

}  // namespace Engine
