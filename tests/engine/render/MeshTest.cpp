/*
 * Checks the meshes that MeshRecipe builds: closed shapes by the volume they enclose, sized shapes
 * by whether they share one mesh, and an unknown name by its error. Build returns the mesh and
 * writes the scale to draw it with, so a shape's real size is the two taken together.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRecipe.h"

using namespace Engine;

namespace {

// Volume by the divergence theorem: positive when every face points outward.
float SignedVolume(const Mesh& m) {
    float v = 0;
    // Adding 2 to i, not subtracting it from the unsigned size, keeps an empty mesh from wrapping
    // around.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3& a = m.vertices[m.indices[i]];
        v += glm::dot(a, glm::cross(m.vertices[m.indices[i + 1]], m.vertices[m.indices[i + 2]])) / 6;
    }
    return v;
}

TEST(MeshTest, ClosedPrimitivesFaceOutwardAndHaveTheirVolume) {
    constexpr float Pi = 3.14159265f;
    struct Case {
        const char* shape;
        Vector3 size;
        float volume;
        float tolerance;
    };
    // A zero size asks for the default shape. The looser tolerances allow for flat facets cutting
    // inside a curved surface.
    const Case cases[] = {
        {"box", Vector3(0), 1, 1e-4f},
        {"sphere", Vector3(0), Pi / 6, 0.05f},
        {"capsule", Vector3(0), Pi * 0.25f * 1 + 4.0f / 3 * Pi * 0.125f, 0.08f},
        {"cylinder", Vector3(0), Pi * 0.25f * 2, 0.05f},
        {"cone", Vector3(0), Pi * 0.25f / 3, 0.03f},
        {"roundedBox", Vector3(2, 1, 1), 2, 0.05f},
    };
    for (const Case& c : cases) {
        MeshRecipe recipe{c.shape, c.size, 0, 0.1f};
        Vector3 scale;
        std::string error;
        auto mesh = recipe.Build(scale, error);
        ASSERT_TRUE(mesh) << c.shape << ": " << error;
        // Scaling multiplies the volume by the product of the three factors. A mesh turned inside
        // out gives a negative result and fails.
        float volume = SignedVolume(*mesh) * scale.x * scale.y * scale.z;
        EXPECT_NEAR(volume, c.volume, c.tolerance) << c.shape;
        EXPECT_EQ(mesh->normals.size(), mesh->vertices.size()) << c.shape;
    }
}

TEST(MeshTest, SizedShapesShareTheUsualMeshThroughAScale) {
    Vector3 scaleA, scaleB;
    std::string error;
    auto a = MeshRecipe{"sphere", Vector3(0.5f), 0, 0.1f}.Build(scaleA, error);
    auto b = MeshRecipe{"sphere", Vector3(2, 1, 2), 0, 0.1f}.Build(scaleB, error);
    // This compares pointers: both recipes must return the very same mesh.
    EXPECT_EQ(a, b);
    EXPECT_EQ(scaleA, Vector3(0.5f));
    EXPECT_EQ(scaleB, Vector3(2, 1, 2));
    // A capsule's caps would stretch, so its size goes into the mesh.
    auto c = MeshRecipe{"capsule", Vector3(0.4f, 2, 0.4f), 0, 0.1f}.Build(scaleA, error);
    EXPECT_EQ(scaleA, Vector3(1));
    EXPECT_NEAR(c->BoundsRadius(), 1.0f, 1e-3f);
}

TEST(MeshTest, UnknownShapeIsRefused) {
    Vector3 scale;
    std::string error;
    MeshRecipe teapot{"teapot", Vector3(0), 0, 0.1f};
    EXPECT_FALSE(teapot.Build(scale, error));
    EXPECT_EQ(error, "unknown mesh shape 'teapot' (box, sphere, capsule, cylinder, cone, plane, roundedBox)");
}

}  // namespace
