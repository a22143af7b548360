/*
 * Builds the three preset quality levels and reads a pipeline from a field, which may be null, a
 * preset name or an object. Presets are made anew on each call, so changing one returned object
 * does not affect later ones.
 */
#include "engine/render/RenderPipelineAsset.h"

namespace Engine {

std::shared_ptr<RenderPipelineAsset> RenderPipelineAsset::Low() {
    // The values are positional and follow the member order of the struct; reordering members
    // there means reordering them in the three presets.
    return std::make_shared<RenderPipelineAsset>(RenderPipelineAsset{"Low", false, 512, 30, 0.75f, 1});
}

std::shared_ptr<RenderPipelineAsset> RenderPipelineAsset::Medium() {
    return std::make_shared<RenderPipelineAsset>(RenderPipelineAsset{"Medium", false, 1024, 40, 1, 1});
}

std::shared_ptr<RenderPipelineAsset> RenderPipelineAsset::High() {
    return std::make_shared<RenderPipelineAsset>(RenderPipelineAsset{"High", true, 2048, 40, 1, 4});
}

std::string FieldTraits<std::shared_ptr<RenderPipelineAsset>>::Read(const FieldNode& n,
                                                                    std::shared_ptr<RenderPipelineAsset>& out,
                                                                    RefResolver& refs) {
    if (n.IsNull()) {
        out.reset();
        return {};
    }
    if (n.IsString()) {
        std::string level = n.String();
        if (level == "Low") {
            out = RenderPipelineAsset::Low();
        } else if (level == "Medium") {
            out = RenderPipelineAsset::Medium();
        } else if (level == "High") {
            out = RenderPipelineAsset::High();
        } else {
            return "unknown render pipeline '" + level + "' (Low, Medium, High)";
        }
        return {};
    }
    auto asset = std::make_shared<RenderPipelineAsset>();
    // Reads into a fresh asset so that a failed read leaves out as it was.
    std::string error = ReadField(n, *asset, refs);
    if (error.empty()) out = asset;
    return error;
}

}  // namespace Engine
