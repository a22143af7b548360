#pragma once

#include "engine/render/ShaderProperties.h"

namespace Engine {

// Per-renderer overrides of material values ("_BaseColor", "_EmissionColor", textures) that do not
// touch the shared material, so that many renderers keep drawing in one batch.
class MaterialPropertyBlock : public ShaderProperties {};

}  // namespace Engine
