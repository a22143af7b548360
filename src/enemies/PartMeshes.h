#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

// Dresses parts of a body in meshes of their own when it wakes: the boss wears its helm and
// breastplate on the same rigid parts as every enemy, so that it flinches and falls as they do.
class PartMeshes : public Engine::Component {
public:
    struct Part {
        Engine::Ref<Engine::MeshRenderer> renderer;
        Engine::MeshRecipe mesh;
        static void Describe(Engine::FieldBuilder<Part>& f) {
            f.Field("renderer", &Part::renderer).Field("mesh", &Part::mesh);
        }
    };

    std::vector<Part> parts;

    static void Describe(Engine::FieldBuilder<PartMeshes>& f);

    void Awake() override;
};
