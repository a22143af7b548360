/*
 * Checks how glTF binaries become meshes, and that unreadable ones give an error naming the file.
 * Damaged files are made by cutting or faking bytes, and the ones with images are assembled by
 * hand: Png makes the picture, GlbWithImage wraps it, and the byte order helpers write the
 * numbers. The fixture puts these beside a copy of a shipped model in a temporary folder and
 * points the global content folder there for the length of a test.
 */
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

// PNG and the zlib checksum want the high byte first, while the glTF container wants the low byte
// first, hence the two helpers.
std::string BigEndian(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

std::string LittleEndian(uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}

// A PNG of clear pixels, stored without compression; pictures too big to hold get only their header.
std::string Png(uint32_t width, uint32_t height) {
    // The reader skips the chunks' checksums.
    auto chunk = [](const char* type, const std::string& data) {
        // The length covers the data alone, without the type or the checksum, whose four bytes are
        // left zero.
        return BigEndian(static_cast<uint32_t>(data.size())) + type + data + BigEndian(0);
    };
    std::string rows;
    // Each row is a filter byte and four bytes a pixel, so 2 x 2 gives 2 * (1 + 8) = 18 zero
    // bytes. At 15000 x 15000 the rows stay empty.
    if (width * height <= 64) rows.assign(height * (1 + 4 * width), '\0');
    // This is Adler-32, which closes a zlib stream. For 18 zero bytes a stays 1 and b counts up to
    // 18.
    uint32_t a = 1, b = 0;
    for (unsigned char c : rows) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    const auto n = static_cast<uint16_t>(rows.size());
    // Two bytes of zlib header, then a final stored block with its length and the length's
    // complement, low byte first. The limit of 64 pixels keeps the length well within 16 bits.
    std::string zlib = {'\x78',
                        '\x01',
                        '\x01',
                        static_cast<char>(n),
                        static_cast<char>(n >> 8),
                        static_cast<char>(~n),
                        static_cast<char>(~n >> 8)};
    zlib += rows + BigEndian((b << 16) | a);
    return "\x89PNG\r\n\x1a\n" +
           chunk("IHDR", BigEndian(width) + BigEndian(height) + std::string("\x08\x06\0\0\0", 5)) +
           chunk("IDAT", zlib) + chunk("IEND", "");
}

// A glTF binary holding one embedded image and nothing else.
std::string GlbWithImage(std::string image) {
    // Taken before the padding, so the JSON states the image's true length.
    const std::string size = std::to_string(image.size());
    std::string json = R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": )" + size +
                       R"(}], "bufferViews": [{"buffer": 0, "byteLength": )" + size +
                       R"(}], "images": [{"bufferView": 0, "mimeType": "image/png"}]})";
    // Chunks must end on a multiple of four: 10 bytes get 2 more and 8 get none. JSON is filled
    // with spaces so that it still parses, binary data with zeros.
    json.append((4 - json.size() % 4) % 4, ' ');
    image.append((4 - image.size() % 4) % 4, '\0');
    // A 12 byte file header, and 8 bytes of length and type before each of the two chunks.
    const auto total = static_cast<uint32_t>(12 + 8 + json.size() + 8 + image.size());
    return "glTF" + LittleEndian(2) + LittleEndian(total) + LittleEndian(static_cast<uint32_t>(json.size())) +
           "JSON" + json + LittleEndian(static_cast<uint32_t>(image.size())) + std::string("BIN\0", 4) +
           image;
}

// A content folder holding the shipped gloves beside damaged copies of them.
class ModelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::path shipped = std::filesystem::path(QM_SOURCE_DIR) / "content/art/hands.glb";
        std::filesystem::copy_file(shipped, _folder.Path() / "hands.glb");
        std::ifstream in(shipped, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        Write("truncated.glb", bytes.substr(0, bytes.size() / 2));
        // The magic and version are right, so this file gets past a check of those alone and must
        // fail on its lengths.
        Write("garbage.glb", std::string("glTF\x02\0\0\0", 8) + std::string(300, '\x7f'));
        Write("text.glb", "{\"asset\": {\"version\": \"2.0\"}}");
        Write("small_image.glb", GlbWithImage(Png(2, 2)));
        Write("huge_image.glb", GlbWithImage(Png(15000, 15000)));
        ContentFolder::Set(_folder.Path());
    }
    // The content folder is global and the temporary one goes away with the fixture, so later
    // tests need it pointed back.
    void TearDown() override { ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content"); }

    void Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when Write returns.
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
    // Red alone is enough to tell the white glove from the grey cuff.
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
    // A loader that dropped the strength or clamped emission to 1 could not reach 2.5.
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
        // Sized before decoding: the huge one is refused from its header, the small one decodes.
        {"huge_image.glb", "", "huge_image.glb: image 0 is 15000 x 15000 pixels, more than the 4194304"},
        {"small_image.glb", "", "small_image.glb: the file has no scene"},
        {"../hands.glb", "", "../hands.glb: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ModelFile::Load(c.path, c.node, error), nullptr) << c.path;
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    }
}

TEST_F(ModelFileTest, ARecipeNamingAModelStretchesItBySize) {
    MeshRecipe recipe;
    recipe.model = "hands.glb";
    recipe.node = "LeftGlove";
    // The size comes back as the scale and is not worked into the vertices.
    recipe.size = Vector3(2);
    Vector3 scale;
    std::string error;
    ASSERT_TRUE(recipe.Build(scale, error)) << error;
    EXPECT_EQ(scale, Vector3(2));
    recipe.model = "truncated.glb";
    EXPECT_FALSE(recipe.Build(scale, error));
    // The recipe must pass on the loader's error with the file name in it.
    EXPECT_NE(error.find("truncated.glb"), std::string::npos);
}

}  // namespace
