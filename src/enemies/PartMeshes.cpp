/*
 * Puts a mesh recipe into each listed renderer and rebuilds it, passing over entries without a
 * renderer.
 */
#include "src/enemies/PartMeshes.h"

using namespace Engine;

void PartMeshes::Describe(FieldBuilder<PartMeshes>& f) {
    f.Field("parts", &PartMeshes::parts);
}

void PartMeshes::Awake() {
    for (const Part& part : parts) {
        if (!part.renderer) continue;
        part.renderer->mesh = part.mesh;
        part.renderer->RebuildMesh();
    }
}
