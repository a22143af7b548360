/*
 * Holds the renderer's quality values as plain data, together with the field description and
 * traits that let them be read from files. The struct is an aggregate whose presets fill it by
 * member order, while Describe binds fields by name, so a new member needs a place in both.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/FieldBuilder.h"

namespace Engine {

// A quality level of the renderer: shadows, resolution scale and multisampling.
struct RenderPipelineAsset {
    // These defaults equal the Medium preset, so an object read from a file starts from Medium's
    // values.
    std::string name = "Medium";
    bool shadows = false;
    int shadowResolution = 1024;
    float shadowDistance = 40;
    float renderScale = 1;
    int msaaSamples = 1;

    static std::shared_ptr<RenderPipelineAsset> Low();
    static std::shared_ptr<RenderPipelineAsset> Medium();
    static std::shared_ptr<RenderPipelineAsset> High();

    static void Describe(FieldBuilder<RenderPipelineAsset>& f) {
        f.Field("name", &RenderPipelineAsset::name)
            .Field("shadows", &RenderPipelineAsset::shadows)
            .Field("shadowResolution", &RenderPipelineAsset::shadowResolution)
            .Field("shadowDistance", &RenderPipelineAsset::shadowDistance)
            .Field("renderScale", &RenderPipelineAsset::renderScale)
            .Field("msaaSamples", &RenderPipelineAsset::msaaSamples);
    }
};

// In files: "Low", "Medium", "High", or an object with the fields above.
template <>
struct FieldTraits<std::shared_ptr<RenderPipelineAsset>> {
    static std::string Read(const FieldNode& n, std::shared_ptr<RenderPipelineAsset>& out, RefResolver& refs);
    static void Copy(std::shared_ptr<RenderPipelineAsset>& d, const std::shared_ptr<RenderPipelineAsset>& s,
                     const CloneMap&) {
        // Copies the pointer, not the asset: the clone and its source share one pipeline.
        d = s;
    }
};

}  // namespace Engine
