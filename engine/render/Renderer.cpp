/*
 * Gives a renderer a private material on demand and lists it with its world's RenderSystem while
 * enabled.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

Material* Renderer::GetMaterial() {
    if (!_ownsMaterial) {
        // Other users of the shared material keep the old object; null becomes a default Material.
        material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
        _ownsMaterial = true;
    }
    return material.get();
}

void Renderer::OnEnable() {
    GetGameObject().GetWorld().GetSystem<RenderSystem>().Add(this);
}
void Renderer::OnDisable() {
    GetGameObject().GetWorld().GetSystem<RenderSystem>().Remove(this);
}

}  // namespace Engine
