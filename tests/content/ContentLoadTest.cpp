/*
 * Loads the shipped scene and template files into a world and checks what they refer to: quality
 * settings on cameras, known sprites and model nodes that exist. The files are found by scanning
 * the content folders, so a new one is covered without being listed here. The tests count what
 * they checked, because a search that finds nothing would otherwise pass.
 */
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelFile.h"
#include "engine/ui/ParticleSprite.h"
#include "engine/ui/SpriteLibrary.h"
#include "src/device/URPCameraSettings.h"
#include "src/enemies/PartMeshes.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

namespace {

// The scene and template files that ship: everything under these folders but the test fixtures.
std::vector<std::string> ShippedSceneFiles() {
    const std::filesystem::path root = ContentFolder::Path();
    std::vector<std::string> files;
    for (const char* folder : {"quellmark", "powers", "enemies"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            // Kept relative to the content root, the form in which SceneFile::Read is given its
            // files.
            const std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
            // The match is on the whole relative path, so "powers/fixtures/a.json" is left out at
            // any depth of the fixtures folder.
            if (entry.path().extension() != ".json" ||
                relative.string().find("fixtures") != std::string::npos)
                continue;
            std::ifstream in(entry.path());
            // With exceptions turned off, text that does not parse gives a discarded value, which
            // is_object() rejects below.
            const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
            // Animation clips and controllers are read through the animators that name them.
            if (json.is_object() && (json.contains("object") || json.contains("objects")))
                files.push_back(relative.generic_string());
        }
    }
    // The order is that of the directory iterator, which is unspecified, so callers must not
    // depend on it.
    return files;
}

}  // namespace

class ContentLoadTest : public WorldFixture {};

TEST_F(ContentLoadTest, EveryShippedSceneAndTemplateLoads) {
    const std::vector<std::string> files = ShippedSceneFiles();
    // Guards against a scan that finds few files or none, for which the loop below would pass
    // without proving much.
    ASSERT_GE(files.size(), 20u);
    for (const std::string& file : files) {
        std::vector<GameObject*> roots;
        // Read returns its error as text, so an empty string means success and a failure prints
        // the reason.
        EXPECT_EQ(SceneFile::Read(*world, file, roots), "") << file;
        EXPECT_FALSE(roots.empty()) << file;
    }
}

TEST_F(ContentLoadTest, EveryShippedCameraFollowsTheQualityProfile) {
    int cameras = 0;
    for (const std::string& file : ShippedSceneFiles()) {
        // The game's own scenes; the older fixture scenes under game/ draw no profile.
        if (file.rfind("quellmark/", 0) != 0) continue;
        std::vector<GameObject*> roots;
        ASSERT_EQ(SceneFile::Read(*world, file, roots), "") << file;
        for (GameObject* root : roots) {
            for (Camera* camera : root->GetComponentsInChildren<Camera>(true)) {
                ++cameras;
                EXPECT_NE(camera->GetComponent<URPCameraSettings>(), nullptr)
                    << file << ": " << camera->GetGameObject().Name();
            }
        }
    }
    EXPECT_GE(cameras, 3);
}

TEST_F(ContentLoadTest, EveryShippedParticlePictureIsAKnownSprite) {
    int pictures = 0;
    for (const std::string& file : ShippedSceneFiles()) {
        std::vector<GameObject*> roots;
        ASSERT_EQ(SceneFile::Read(*world, file, roots), "") << file;
        for (GameObject* root : roots) {
            for (ParticleSprite* picture : root->GetComponentsInChildren<ParticleSprite>(true)) {
                ++pictures;
                EXPECT_TRUE(SpriteLibrary::Has(picture->sprite)) << file << ": " << picture->sprite;
            }
        }
    }
    EXPECT_GT(pictures, 0);
}

// A part naming a node its model lacks is drawn as the default shape with only a log line, so the
// enemy kinds' gear would silently turn into plain boxes.
TEST_F(ContentLoadTest, EveryShippedModelPartNamesANodeOfItsModel) {
    int parts = 0;
    // Recipes without a model name are neither checked nor counted, so `parts` is the number of
    // recipes that name a model.
    auto check = [&](const MeshRecipe& mesh, const std::string& where) {
        if (mesh.model.empty()) return;
        ++parts;
        std::string error;
        EXPECT_NE(ModelFile::Load(mesh.model, mesh.node, error), nullptr) << where << ": " << error;
    };
    for (const std::string& file : ShippedSceneFiles()) {
        std::vector<GameObject*> roots;
        ASSERT_EQ(SceneFile::Read(*world, file, roots), "") << file;
        for (GameObject* root : roots) {
            for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true))
                check(renderer->mesh, file + ": " + renderer->GetGameObject().Name());
            // PartMeshes keeps its recipes in a list of its own, which the walk over the renderers
            // above does not reach.
            for (PartMeshes* dress : root->GetComponentsInChildren<PartMeshes>(true)) {
                for (const PartMeshes::Part& part : dress->parts) check(part.mesh, file + ": PartMeshes");
            }
        }
    }
    EXPECT_GT(parts, 0);
}
