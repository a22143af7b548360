/*
 * Checks how JSON recipes become sprites: where shapes and colours land, when painting happens,
 * what message a faulty recipe gives, and how the library loads recipe files. Most tests pass
 * recipe text straight to the painter through a helper, while the last goes through the library
 * and the test content folder. Results are judged from single RGBA pixels, whose rows count from
 * the bottom.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteRecipe.h"

using namespace Engine;

namespace {

std::shared_ptr<Sprite> Paint(const char* text, std::string& error) {
    nlohmann::json json = nlohmann::json::parse(text);
    // The parsed JSON is gone once this returns, while the pixels may be painted later, so the
    // sprite cannot rely on these nodes staying alive.
    return SpriteRecipe::Paint("test", FieldNode(&json), FieldNode(nullptr), error);
}

// Points at the pixel's four bytes, with alpha at index 3, inside the sprite's own storage, so the
// sprite must outlive the pointer. Asking for pixels is also what sets off the painting.
const uint8_t* At(const Sprite& sprite, int x, int y) {
    return sprite.Pixels().Pixel(x, y);
}

}  // namespace

// One unit is 20 pixels here and the origin is the middle, (20, 10). The red box therefore covers
// x 6 to 14, and its copy, moved by 1, covers 26 to 34. Recipe y grows downwards while pixel rows
// grow upwards, so the gradient's white end at -0.2 falls near row 14 and row 13 is brighter than
// row 7.
TEST(SpriteRecipeTest, LayersPaintInOrderInTheUnitSquare) {
    std::string error;
    auto sprite = Paint(R"({ "size": [40, 20], "unitSquare": 1, "border": [4, 0, 4, 0],
        "shapes": { "left": { "box": [-0.5, 0], "half": [0.2, 0.2] } },
        "layers": [ { "fill": { "use": "left" }, "paint": "#ff0000" },
                    { "fill": { "use": "left", "offset": [1, 0] }, "paint": { "gradient": ["#ffffff", "#000000"], "from": -0.2, "to": 0.2 } },
                    { "fill": { "circle": [-0.5, 0], "radius": 0.05 }, "paint": ["#00ff00", 0.5] } ] })",
                        error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->Pixels().Width(), 40);
    EXPECT_EQ(sprite->Border(), Vector4(4, 0, 4, 0));
    // The unit square spans the width: x -0.5 is pixel 10, the box is 8 pixels wide.
    EXPECT_EQ(At(*sprite, 7, 10)[0], 255) << "the red box left of the middle";
    EXPECT_EQ(At(*sprite, 2, 10)[3], 0) << "nothing outside it";
    EXPECT_GT(At(*sprite, 10, 10)[1], 100) << "half-clear green over the red";
    EXPECT_GT(At(*sprite, 30, 13)[0], At(*sprite, 30, 7)[0])
        << "the moved copy: white at the top, black below";
}

TEST(SpriteRecipeTest, IsPaintedWhenItsPixelsAreFirstAskedFor) {
    std::string error;
    auto sprite = Paint(R"({ "size": [12, 6], "layers": [ { "fill": { "circle": [6, 3], "radius": 2 },
        "paint": "#ff0000" } ] })",
                        error);
    ASSERT_TRUE(sprite) << error;
    // This and the size check must come before the first call to At, which paints the sprite.
    EXPECT_FALSE(sprite->Painted()) << "checked, not painted";
    EXPECT_EQ(sprite->Size(), Vector2(12, 6)) << "its size is known before";
    EXPECT_EQ(At(*sprite, 6, 3)[0], 255) << "painted from its own copy of the recipe";
    EXPECT_TRUE(sprite->Painted());
}

TEST(SpriteRecipeTest, RecipesThatDoNotFitSayWhere) {
    // Pairs a faulty recipe with a piece of text its message must contain. The shape that uses
    // itself has to end in an error about depth rather than recurse without end.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "layers": [] })", "size"},
        {R"({ "size": [0, 8], "layers": [] })", "size"},
        {R"({ "size": [8, 8] })", "layers"},
        {R"({ "size": [8, 8], "layers": [ { "fill": { "spiral": [0, 0] }, "paint": "#fff" } ] })", "layer 0"},
        {R"({ "size": [8, 8], "layers": [ { "fill": { "circle": [4] }, "paint": "#ffffff" } ] })", "circle"},
        {R"({ "size": [8, 8], "layers": [ { "fill": { "circle": [4, 4] }, "paint": "ink" } ] })", "'ink'"},
        {R"({ "size": [8, 8], "layers": [ { "fill": { "use": "drop" }, "paint": "#ffffff" } ] })", "'drop'"},
        {R"({ "size": [8, 8], "shapes": { "me": { "use": "me" } },
              "layers": [ { "fill": { "use": "me" }, "paint": "#ffffff" } ] })",
         "deeper"},
        {R"({ "size": [8, 8], "layers": [ { "fill": { "union": [ { "circle": [0, 0] } ] }, "paint": "#ffffff" } ] })",
         "two shapes"},
        {R"({ "size": [8, 8], "layers": [ { "shaded": { "circle": [4, 4] }, "gloss": "shine" } ] })",
         "gloss"},
        {R"({ "size": [8, 8], "layers": [ { "text": "AD" } ] })", "center"},
    };
    for (const auto& [text, expected] : cases) {
        // A fresh string for each recipe, so a message left by an earlier case cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(Paint(text, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << "\n" << error;
    }
}

TEST(SpriteRecipeTest, LibraryReadsRecipeFilesAndTheirVariants) {
    ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "tests/engine/ui/content");
    std::string error;
    const Sprite* red = SpriteLibrary::Load("dot", error);
    ASSERT_TRUE(red) << error;
    const Sprite* blue = SpriteLibrary::Load("dot_blue", error);
    ASSERT_TRUE(blue) << error;
    // Compares pointers, not pictures: a second load has to hand back the very same sprite.
    EXPECT_EQ(SpriteLibrary::Load("dot", error), red) << "painted once";
    EXPECT_EQ(blue->Name(), "dot_blue");
    EXPECT_EQ(At(*red, 16, 16)[0], 255);
    // The variant differs in colour alone: its centre is blue where the base is red, and its
    // corner is still clear.
    EXPECT_EQ(At(*blue, 16, 16)[0], 0) << "the variant's palette";
    EXPECT_EQ(At(*blue, 16, 16)[2], 255);
    EXPECT_EQ(At(*blue, 1, 1)[3], 0) << "the base's drawing";

    EXPECT_FALSE(SpriteLibrary::Load("broken", error));
    // The message must name both the file and the layer, so that a mistake can be found among many
    // recipes.
    EXPECT_NE(error.find("sprites/broken.json: layer 1:"), std::string::npos) << error;
    // The folder is a shared setting that outlives the test, so it is moved off the test content
    // for whatever runs next.
    ContentFolder::Set("content");
}
