/*
 * Reads the list of environments from the game scene, loads each environment's scene by name and
 * compares them. The first collider found sets the ground that the others must equal. The corridor
 * check then uses that ground's depth to look for mesh vertices in the player's way.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "src/levels/EnvironmentManager.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

namespace {

// Where the levels walk and fight, along the ground: nothing stands here between knee and head height.
constexpr float CorridorHalfWidth = 3.8f;
// Both heights are world y values and not measured from the ground collider. Scenery may reach up
// to 0.6 or hang from 3.0 upwards.
constexpr float KneeHeight = 0.6f;
constexpr float HeadHeight = 3.0f;

}  // namespace

class EnvironmentContentTest : public WorldFixture {
protected:
    // Returns a copy of the manager's list. ASSERT macros need a void function, so a missing
    // manager is reported with ADD_FAILURE and an empty list, and the caller's size check then
    // ends the test.
    std::vector<EnvironmentStr> Environments() {
        std::vector<GameObject*> roots;
        EXPECT_EQ(SceneFile::Read(*world, "quellmark/scenes/Gameplay.json", roots), "");
        for (GameObject* root : roots) {
            if (auto* manager = root->GetComponent<EnvironmentManager>()) return manager->environments;
        }
        ADD_FAILURE() << "the game scene has no environment manager";
        return {};
    }
};

// Levels are shared between environments, so every one must offer the same walkable ground and
// leave the path free of scenery.
TEST_F(EnvironmentContentTest, EveryEnvironmentSharesTheGroundAndKeepsThePathClear) {
    const std::vector<EnvironmentStr> environments = Environments();
    ASSERT_GE(environments.size(), 5u);
    // A size of zero means that no ground has been seen yet.
    Vector3 groundSize(0), groundPosition(0);
    for (const EnvironmentStr& environment : environments) {
        const std::string file = "quellmark/scenes/" + environment.sceneName + ".json";
        std::vector<GameObject*> roots;
        ASSERT_EQ(SceneFile::Read(*world, file, roots), "") << file;
        int grounds = 0;
        for (GameObject* root : roots) {
            for (BoxCollider* box : root->GetComponentsInChildren<BoxCollider>(true)) {
                ++grounds;
                // Taken once, from the first environment's collider. Later environments are
                // compared with it and do not replace it.
                if (groundSize == Vector3(0)) {
                    groundSize = box->Size();
                    groundPosition = box->GetTransform().Position();
                }
                EXPECT_EQ(box->Size(), groundSize) << file;
                EXPECT_EQ(box->GetTransform().Position(), groundPosition) << file;
            }
        }
        // A second pass, because the corridor's length comes from the ground that the first pass
        // has to find.
        for (GameObject* root : roots) {
            for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true)) {
                const Mesh* mesh = renderer->DrawnMesh();
                ASSERT_NE(mesh, nullptr) << file;
                const Transform& t = renderer->GetTransform();
                for (const Vector3& v : mesh->vertices) {
                    // Vertices are in the mesh's own space: the mesh scale comes first, then the
                    // object's transform takes them into the world.
                    const Vector3 p = t.TransformPoint(v * renderer->MeshScale());
                    // All bounds are strict. A vertex at x 2, y 1.5 near the ground's centre
                    // stands in the path, while one at y 0.5 or at x 4 does not.
                    const bool inCorridor = std::abs(p.x) < CorridorHalfWidth && p.y > KneeHeight &&
                                            p.y < HeadHeight &&
                                            std::abs(p.z - groundPosition.z) < groundSize.z / 2;
                    if (inCorridor) {
                        ADD_FAILURE() << file << ": " << renderer->GetGameObject().Name()
                                      << " stands in the path at x " << p.x << ", y " << p.y << ", z " << p.z;
                        // One report for each mesh is enough. This leaves the vertex loop only, so
                        // the other renderers are still checked.
                        break;
                    }
                }
            }
        }
        EXPECT_EQ(grounds, 1) << file << ": the ground is the one collider";
    }
}
