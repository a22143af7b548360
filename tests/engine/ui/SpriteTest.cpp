/*
 * Checks the pictures SpriteLibrary hands out by name and the texture a Sprite makes from its own
 * pixels. The recipe test points the content folder at the source tree before it asks for the
 * first name, then scans every pixel of every picture. The texture test builds its sprite by hand
 * from two pixels, so the expected bytes can be worked out on paper.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/ContentFolder.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"

using namespace Engine;

TEST(SpriteTest, EveryRecipeDrawsAnAntialiasedPicture) {
    ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
    EXPECT_GT(SpriteLibrary::Names().size(), 20u) << "the widget kit's pictures and the game's recipe files";
    for (const std::string& name : SpriteLibrary::Names()) {
        SCOPED_TRACE(name);
        const Sprite* sprite = SpriteLibrary::Get(name);
        ASSERT_TRUE(sprite);
        // The same pointer must come back, so asking twice for a name doesn't make a second
        // sprite.
        EXPECT_EQ(SpriteLibrary::Get(name), sprite);
        const PixelImage& pixels = sprite->Pixels();
        ASSERT_FALSE(pixels.Empty());
        int strongest = 0, partial = 0;
        for (int y = 0; y < pixels.Height(); ++y) {
            for (int x = 0; x < pixels.Width(); ++x) {
                const uint8_t* p = pixels.Pixel(x, y);
                // Premultiplied: no channel above its alpha.
                ASSERT_LE(std::max({p[0], p[1], p[2]}), p[3] + 1);
                strongest = std::max<int>(strongest, p[3]);
                // The comparison adds 0 or 1: alpha 1 to 254 counts as a soft pixel.
                partial += p[3] > 0 && p[3] < 255;
            }
        }
        EXPECT_GT(strongest, 200);
        if (name != "white") {
            EXPECT_GT(partial, 0);
        }
        // x and z are held against the width, y and w against the height: opposite borders may
        // meet but not overlap.
        Vector4 b = sprite->Border();
        EXPECT_LE(b.x + b.z, pixels.Width());
        EXPECT_LE(b.y + b.w, pixels.Height());
    }
}

TEST(SpriteTest, UnknownNameIsNull) {
    EXPECT_FALSE(SpriteLibrary::Has("nothing"));
    EXPECT_EQ(SpriteLibrary::Get("nothing"), nullptr);
}

TEST(SpriteTest, SceneTextureHasStraightColoursAndTheSameAlpha) {
    PixelImage pixels(2, 1);
    const uint8_t halfRed[] = {100, 0, 0, 128}, clear[] = {0, 0, 0, 0};
    std::copy(std::begin(halfRed), std::end(halfRed), pixels.Pixel(0, 0));
    std::copy(std::begin(clear), std::end(clear), pixels.Pixel(1, 0));
    const Sprite sprite("half", pixels);
    std::shared_ptr<Texture> texture = sprite.SceneTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(sprite.SceneTexture(), texture) << "made once";
    EXPECT_EQ(texture->name, "half");
    // Red is divided by its alpha: 100 * 255 / 128 = 199.2, stored as 199. The clear pixel stays
    // all zero.
    const std::vector<uint8_t> expected = {199, 0, 0, 128, 0, 0, 0, 0};
    EXPECT_EQ(texture->Pixels(), expected) << "what filtering mixes at the edges keeps its hue";
}
