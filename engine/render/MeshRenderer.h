#pragma once

#include "engine/render/MeshRecipe.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Mesh;

// Draws a procedural primitive ("mesh": "sphere", or {"shape": "box", "size": [1, 2, 1]}) or a model
// ({"model": "art/props.glb", "node": "Rock"}) with its material; a MeshFilter on the same object
// supplies a mesh made in code instead. A model that cannot be read is logged and drawn as a box.
class MeshRenderer : public Renderer {
public:
    static void Describe(FieldBuilder<MeshRenderer>& f);

    MeshRecipe mesh;

    // The mesh that is drawn.
    const Mesh* DrawnMesh();
    // How the drawn mesh is stretched to the recipe's size.
    Vector3 MeshScale() const { return _scale; }
    // After changing `mesh` in code.
    void RebuildMesh() { _built.reset(); }

private:
    std::shared_ptr<Mesh> _built;
    Vector3 _scale{1};
};

}  // namespace Engine
