#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

// Base of everything drawn with a material: mesh renderers. Per-renderer colours and textures go
// in a property block so that renderers sharing a material still draw in one batch.
class Renderer : public Component {
public:
    std::shared_ptr<Material> material;
    bool castShadows = true;

    // The renderer's own copy of its material, made on first use (changes then touch only this renderer).
    Material* GetMaterial();
    const std::shared_ptr<Material>& SharedMaterial() const { return material; }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    // Sets one colour of the block in place: cheaper per frame than copying a whole block in.
    void SetPropertyColor(int32_t id, const Color& value) { _block.SetColor(id, value); }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    bool HasPropertyBlock() const { return !_block.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const { return _block; }

    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialPropertyBlock _block;
    bool _ownsMaterial = false;
};

}  // namespace Engine
