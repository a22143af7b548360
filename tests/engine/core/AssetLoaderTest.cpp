/*
 * Checks that asset loading yields one shared object per file and world, and that failures carry
 * the file's name. ReadCounted turns a parsed node into a Counted and counts its runs in g_reads,
 * which tells a fresh read from a shared object. The fixture resets that counter and points the
 * content folder at the fixtures for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/AssetLoader.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

struct Counted {
    long long value = 0;
};

int g_reads = 0;

std::shared_ptr<Counted> ReadCounted(const FieldNode& node, RefResolver&, std::string& error) {
    ++g_reads;
    if (!node.IsObject() || !node.Has("value") || !node.Member("value").IsInteger()) {
        error = "expected a whole value";
        return nullptr;
    }
    return std::make_shared<Counted>(Counted{node.Member("value").Integer()});
}

class AssetLoaderTest : public ::testing::Test {
protected:
    AssetLoaderTest() {
        g_reads = 0;
        ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "tests/engine/core/fixtures");
    }
    ~AssetLoaderTest() override { ContentFolder::Set("content"); }
};

}  // namespace

TEST_F(AssetLoaderTest, OneWorldSharesAFileAndTheNextReadsItAgain) {
    std::string error;
    std::shared_ptr<Counted> first;
    {
        World world;
        // Held outside the world's scope, so the object outlives the world. Its address cannot be
        // reused then, which makes the later EXPECT_NE a real proof of a new object.
        first = AssetLoader::Load<Counted>("asset.json", ReadCounted, error);
        ASSERT_TRUE(first) << error;
        EXPECT_EQ(first->value, 1);
        EXPECT_EQ(AssetLoader::Load<Counted>("./asset.json", ReadCounted, error), first)
            << "one object per file";
        EXPECT_EQ(g_reads, 1);
    }
    EXPECT_EQ(first.use_count(), 1) << "the world let its assets go";
    World next;
    EXPECT_NE(AssetLoader::Load<Counted>("asset.json", ReadCounted, error), first);
    EXPECT_EQ(g_reads, 2) << "a new world reads the file again";
}

TEST_F(AssetLoaderTest, ErrorsNameTheFile) {
    // One failure per stage: opening, parsing, then the reader's own refusal, which gets the path
    // put before it.
    const std::pair<const char*, const char*> cases[] = {
        {"nowhere.json", "nowhere.json: cannot be read"},
        {"bad_json.json", "bad_json.json: not valid JSON"},
        {"level.json", "level.json: expected a whole value"},
    };
    for (const auto& [path, expected] : cases) {
        std::string error;
        EXPECT_FALSE(AssetLoader::Load<Counted>(path, ReadCounted, error)) << path;
        EXPECT_TRUE(error.starts_with(expected)) << error;
    }
}
