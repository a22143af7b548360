/*
 * Lists the light with its world's RenderSystem, by raw pointer, from OnEnable until OnDisable
 * removes it.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

void Light::OnEnable() {
    GetGameObject().GetWorld().GetSystem<RenderSystem>().Add(this);
}
void Light::OnDisable() {
    GetGameObject().GetWorld().GetSystem<RenderSystem>().Remove(this);
}

}  // namespace Engine
