/*
 * Draws one short text through TextRasterizer in different faces, sizes and outlines and compares
 * the results by size and alpha. A raster holds two layers in one image, the plain text in the
 * rows above outlineOffset and the outlined text from that row down. The tests cover the display
 * face differing from bold, a repeated request giving the same picture after others came between,
 * and bold standing in when the display font file is absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/ui/TextRasterizer.h"

using namespace Engine;

namespace {

TextRequest Request(TextFont font) {
    TextRequest r;
    r.text = "LEVEL 12";
    r.font = font;
    r.pixelSize = 40;
    r.outline = 3;
    return r;
}

// Compares alpha alone, so a difference in colour goes unseen. Sizes are checked first, which
// keeps the reads from b inside its image.
bool SamePicture(const TextRaster& a, const TextRaster& b) {
    if (a.image.Width() != b.image.Width() || a.image.Height() != b.image.Height()) return false;
    for (int y = 0; y < a.image.Height(); ++y) {
        for (int x = 0; x < a.image.Width(); ++x) {
            if (a.image.Pixel(x, y)[3] != b.image.Pixel(x, y)[3]) return false;
        }
    }
    return true;
}

// Coverage of the plain layer and of the outlined one below it.
std::pair<long, long> LayerCoverage(const TextRaster& r) {
    // Rows before outlineOffset add to first, the rest to second. With an offset of 0 there is no
    // separate plain layer and the whole image lands in second.
    std::pair<long, long> sums{0, 0};
    for (int y = 0; y < r.image.Height(); ++y) {
        for (int x = 0; x < r.image.Width(); ++x) {
            (y < r.outlineOffset ? sums.first : sums.second) += r.image.Pixel(x, y)[3];
        }
    }
    return sums;
}

}  // namespace

// Each test runs in a process of its own, so the fonts opened here are the only ones.
TEST(TextFontTest, TheDisplayFaceIsItsOwnAndOutlined) {
    ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
    TextRaster display = TextRasterizer::Rasterize(Request(TextFont::Display));
    TextRaster bold = TextRasterizer::Rasterize(Request(TextFont::Bold));
    ASSERT_FALSE(display.image.Empty());
    EXPECT_GT(display.outlineOffset, 0);
    EXPECT_FALSE(SamePicture(display, bold));
}

TEST(TextFontTest, ASizeOrOutlineAskedForBeforeLeavesNoTraceOnTheNextText) {
    ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
    const TextRequest title = Request(TextFont::Display);
    const TextRaster first = TextRasterizer::Rasterize(title);
    const Vector2 measured = TextRasterizer::Measure(title);
    // The lines' height without the outline grows with the size alone.
    auto inner = [](const TextRaster& r, int outline) {
        // The outline adds its width at the top and at the bottom: 10 pixels come off for an
        // outline of 5, 6 for the title's 3.
        return r.size.y - 2.0f * static_cast<float>(outline);
    };
    // One larger size, the title's size with a thinner outline, and one smaller size without any.
    // For {40, 1} both comparisons below must be false, so the inner height has to equal the
    // title's exactly.
    for (auto [size, outline] : {std::pair{60, 5}, {40, 1}, {24, 0}}) {
        TextRequest other = title;
        other.pixelSize = size;
        other.outline = outline;
        const TextRaster raster = TextRasterizer::Rasterize(other);
        ASSERT_FALSE(raster.image.Empty());
        EXPECT_EQ(inner(raster, outline) > inner(first, title.outline), size > title.pixelSize) << size;
        EXPECT_EQ(inner(raster, outline) < inner(first, title.outline), size < title.pixelSize) << size;
        EXPECT_EQ(raster.outlineOffset > 0, outline > 0) << size;
    }
    // Repeats the first request after three others, the last of them without an outline, so a size
    // or outline kept from those would show here.
    const TextRaster again = TextRasterizer::Rasterize(title);
    auto [plain, outlined] = LayerCoverage(again);
    // The outlined layer must carry over a quarter more coverage than the plain one; merely being
    // present isn't enough.
    EXPECT_GT(outlined, plain + plain / 4);
    EXPECT_EQ(again.size, first.size);
    EXPECT_EQ(again.outlineOffset, first.outlineOffset);
    EXPECT_TRUE(SamePicture(again, first));
    EXPECT_EQ(TextRasterizer::Measure(title), measured);
}

TEST(TextFontTest, AMissingDisplayFaceFallsBackToBoldWithOneLogLine) {
    // A content folder with the DejaVu faces only.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qm-fonts-" + std::to_string(::getpid()));
    // The process id in the name keeps test processes that run at once out of each other's folder.
    std::filesystem::create_directories(folder / "fonts");
    const std::filesystem::path shipped = std::filesystem::path(QM_SOURCE_DIR) / "content" / "fonts";
    for (const char* name : {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"})
        std::filesystem::copy_file(shipped / name, folder / "fonts" / name,
                                   std::filesystem::copy_options::overwrite_existing);
    ContentFolder::Set(folder);

    // Capture starts before the first text is drawn, because the missing face is reported then and
    // not again.
    LogCapture log;
    TextRaster fallback = TextRasterizer::Rasterize(Request(TextFont::Display));
    TextRaster larger = TextRasterizer::Rasterize([] {
        TextRequest r = Request(TextFont::Display);
        r.pixelSize = 60;
        return r;
    }());
    TextRaster bold = TextRasterizer::Rasterize(Request(TextFont::Bold));
    EXPECT_FALSE(fallback.image.Empty());
    EXPECT_FALSE(larger.image.Empty());
    EXPECT_TRUE(SamePicture(fallback, bold));
    // Reported once, naming the missing file and what stands in for it.
    ASSERT_EQ(log.Texts().size(), 1u);
    // The assert above has already ended the test if the log is empty, so front() has an element.
    const std::string line = log.Texts().front();
    EXPECT_NE(line.find("fonts/Comfortaa-Bold.ttf"), std::string::npos) << line;
    EXPECT_NE(line.find("using fonts/DejaVuSans-Bold.ttf instead"), std::string::npos) << line;
    std::filesystem::remove_all(folder);
}
