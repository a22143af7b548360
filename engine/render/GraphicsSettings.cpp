/*
 * Passes both calls to the RenderSystem of the world that is current at that moment, and keeps no
 * copy of the pipeline itself.
 */
#include "engine/render/GraphicsSettings.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

std::shared_ptr<RenderPipelineAsset> GraphicsSettings::CurrentRenderPipeline() {
    return World::Current().GetSystem<RenderSystem>().Pipeline();
}

void GraphicsSettings::SetRenderPipelineAsset(std::shared_ptr<RenderPipelineAsset> asset) {
    World::Current().GetSystem<RenderSystem>().SetPipeline(std::move(asset));
}

}  // namespace Engine
