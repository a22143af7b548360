#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace Engine {

// Holds a mesh made in code; the object's MeshRenderer draws it instead of its own primitive.
class MeshFilter : public Component {
public:
    static void Describe(FieldBuilder<MeshFilter>& f) { f.Copied("sharedMesh", &MeshFilter::sharedMesh); }

    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace Engine
