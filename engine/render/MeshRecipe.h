#pragma once

#include <memory>
#include <string>

#include "engine/core/FieldBuilder.h"
#include "engine/core/Math.h"

namespace Engine {

class Mesh;

// A procedural primitive: "box", "sphere", "capsule", "cylinder", "cone", "plane" or "roundedBox".
// `size` is the extent along x, y and z; zero keeps the shape's usual size (box, sphere and cone 1,
// capsule and cylinder 1 x 2 x 1, plane 10 x 10). `segments` 0 picks a low-poly default; `radius`
// rounds the rounded box's edges. A `model` ("art/hands.glb") draws a modelled mesh instead, all
// of it or the part at and below its `node`, stretched by `size` when that is set.
struct MeshRecipe {
    std::string shape = "box";
    Vector3 size{0};
    int segments = 0;
    float radius = 0.1f;
    std::string model;
    std::string node;

    static void Describe(FieldBuilder<MeshRecipe>& f) {
        f.Field("shape", &MeshRecipe::shape)
            .Field("size", &MeshRecipe::size)
            .Field("segments", &MeshRecipe::segments)
            .Field("radius", &MeshRecipe::radius)
            .Field("model", &MeshRecipe::model)
            .Field("node", &MeshRecipe::node);
    }

    // The shared mesh for this recipe (made once); null with `error` set for an unknown shape or a
    // model that cannot be read.
    // Shapes that a scale stretches exactly (all but the capsule and the rounded box) are made at
    // their usual size and `scale` says how to stretch them, so that parts of any size share a batch.
    std::shared_ptr<Mesh> Build(Vector3& scale, std::string& error) const;
    static bool IsKnownShape(const std::string& shape);
};

// In files a recipe is a shape name ("sphere") or an object with the fields above.
template <>
struct FieldTraits<MeshRecipe> {
    static std::string Read(const FieldNode& n, MeshRecipe& out, RefResolver& refs);
    static void Copy(MeshRecipe& d, const MeshRecipe& s, const CloneMap&) { d = s; }
};

}  // namespace Engine
