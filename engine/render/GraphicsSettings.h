#pragma once

#include <memory>

#include "engine/render/RenderPipelineAsset.h"

namespace Engine {

// The render pipeline of the current world; the Medium one is installed at start.
class GraphicsSettings {
public:
    // Null when none is installed.
    static std::shared_ptr<RenderPipelineAsset> CurrentRenderPipeline();
    static void SetRenderPipelineAsset(std::shared_ptr<RenderPipelineAsset> asset);
};

}  // namespace Engine
