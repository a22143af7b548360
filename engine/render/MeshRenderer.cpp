/*
 * Picks the mesh to draw: a MeshFilter's if it has one, else one built from the recipe on first
 * use. DrawnMesh also sets the scale, so call it before MeshScale.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

void MeshRenderer::Describe(FieldBuilder<MeshRenderer>& f) {
    // Fields of the base class need their type spelled out to bind to this class.
    f.Field<std::shared_ptr<Material>>("material", &MeshRenderer::material)
        .Field<bool>("castShadows", &MeshRenderer::castShadows)
        .Field("mesh", &MeshRenderer::mesh);
}

const Mesh* MeshRenderer::DrawnMesh() {
    if (auto* filter = GetComponent<MeshFilter>(); filter && filter->sharedMesh) {
        _scale = Vector3(1);
        return filter->sharedMesh.get();
    }
    if (!_built) {
        std::string error;
        _built = mesh.Build(_scale, error);
        if (!_built) {
            Log::Error(DescribeObject(GetGameObject()) + ": " + error);
            // Replacing the recipe with the default box means the failure is logged once, not on
            // each later call.
            mesh = MeshRecipe{};
            _built = mesh.Build(_scale, error);
        }
    }
    return _built.get();
}

}  // namespace Engine
