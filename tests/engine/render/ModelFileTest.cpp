#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ContentFolder.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRecipe.h"
#include "engine/render/ModelFile.h"
#include "tests/support/TempFolder.h"

using namespace Engine;

namespace {

// A content folder holding the shipped gloves beside damaged copies of them.
class ModelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::path shipped = std::filesystem::path(QM_SOURCE_DIR) / "content/art/hands.glb";
        std::filesystem::copy_file(shipped, _folder.Path() / "hands.glb");
        std::ifstream in(shipped, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        Write("truncated.glb", bytes.substr(0, bytes.size() / 2));
        Write("garbage.glb", std::string("glTF\x02\0\0\0", 8) + std::string(300, '\x7f'));
        Write("text.glb", "{\"asset\": {\"version\": \"2.0\"}}");
        ContentFolder::Set(_folder.Path());
    }
    void TearDown() override { ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content"); }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(_folder.Path() / name, std::ios::binary) << bytes;
    }

    TempFolder _folder;
};

TEST_F(ModelFileTest, ANodeBringsItsPartsWithTheirMaterialColours) {
    std::string error;
    auto whole = ModelFile::Load("hands.glb", "", error);
    ASSERT_TRUE(whole) << error;
    auto right = ModelFile::Load("hands.glb", "RightGlove", error);
    ASSERT_TRUE(right) << error;
    EXPECT_LT(right->IndexCount(), whole->IndexCount());
    ASSERT_EQ(right->colors.size(), right->vertices.size());
    ASSERT_EQ(right->emission.size(), right->vertices.size());
    // The white glove and the grey cuff keep their own colours in one mesh.
    float lightest = 0, darkest = 1;
    for (const Vector4& c : right->colors) {
        lightest = std::max(lightest, c.r);
        darkest = std::min(darkest, c.r);
    }
    EXPECT_GT(lightest, 0.8f);
    EXPECT_LT(darkest, 0.5f);
    // The right glove's thumb (at -x) points in: the mesh is not mirrored into a left hand.
    EXPECT_LT(right->BoundsCenter().x, 0.01f);
    for (uint32_t i : right->indices) ASSERT_LT(i, right->vertices.size());
}

TEST_F(ModelFileTest, EmissionBrighterThanOneKeepsItsStrength) {
    // The volcano's lava glows at three times the factor the file stores.
    ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
    std::string error;
    auto volcano = ModelFile::Load("art/props.glb", "Volcano", error);
    ASSERT_TRUE(volcano) << error;
    float brightest = 0;
    for (const Vector3& e : volcano->emission) brightest = std::max(brightest, e.r);
    EXPECT_GT(brightest, 2.5f);
}

TEST_F(ModelFileTest, UnreadableModelsAreErrorsNamingTheFile) {
    struct Case {
        const char* path;
        const char* node;
        const char* says;
    };
    const Case cases[] = {
        {"missing.glb", "", "missing.glb: "},
        {"truncated.glb", "", "truncated.glb: not a glTF binary"},
        {"garbage.glb", "", "garbage.glb: not a glTF binary"},
        {"text.glb", "", "text.glb: not a glTF binary"},
        {"hands.glb", "Tail", "hands.glb: no node named 'Tail'"},
        {"../hands.glb", "", "../hands.glb: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ModelFile::Load(c.path, c.node, error), nullptr) << c.path;
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    }
}

TEST_F(ModelFileTest, ARecipeNamingAModelStretchesItBySize) {
    MeshRecipe recipe;
    recipe.model = "hands.glb";
    recipe.node = "LeftGlove";
    recipe.size = Vector3(2);
    Vector3 scale;
    std::string error;
    ASSERT_TRUE(recipe.Build(scale, error)) << error;
    EXPECT_EQ(scale, Vector3(2));
    recipe.model = "truncated.glb";
    EXPECT_FALSE(recipe.Build(scale, error));
    EXPECT_NE(error.find("truncated.glb"), std::string::npos);
}

}  // namespace
