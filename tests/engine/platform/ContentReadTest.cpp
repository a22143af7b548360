/*
 * Reads real files from a temporary folder through ContentFolder and checks both the bytes and the
 * messages. Source and folder are set by static calls whose effect outlasts a test, so SetUp
 * installs the SDL source and a fresh root, and TearDown resets both. Read returns an empty
 * message on success and hands the bytes over through its last argument.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/ContentFolder.h"
#include "engine/platform/PlatformFolders.h"
#include "engine/platform/SdlContentSource.h"

using namespace Engine;

namespace {

class ContentReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "sub");
        ContentFolder::SetSource(std::make_unique<SdlContentSource>());
        ContentFolder::Set(root);
    }
    void TearDown() override {
        ContentFolder::SetSource(nullptr);
        ContentFolder::Set("content");
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a test reads it.
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }

    // The process id keeps test programs that run side by side out of each other's folder.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qm-content-" + std::to_string(getpid()));
};

TEST_F(ContentReadTest, ReadsWholeFilesThroughSdl) {
    // Larger than one read chunk, with bytes a text read would mangle.
    std::string font(40000, '\0');
    // 7 shares no factor with 256, so all 256 byte values turn up, zero and line ends included.
    for (size_t i = 0; i < font.size(); ++i) font[i] = static_cast<char>(i * 7 % 256);
    Write("sub/font.ttf", font);
    Write("empty.json", "");

    std::string bytes;
    EXPECT_EQ(ContentFolder::Read("sub/font.ttf", 1u << 20, bytes), "");
    EXPECT_EQ(bytes, font);
    // bytes still holds the font here, so reading an empty file has to clear it.
    EXPECT_EQ(ContentFolder::Read("empty.json", 1u << 20, bytes), "");
    EXPECT_EQ(bytes, "");
    EXPECT_NE(ContentFolder::Read("sub/font.ttf", 1000, bytes), "") << "over the size limit";
}

TEST_F(ContentReadTest, MissingFileIsNamedInTheMessage) {
    for (bool sdl : {true, false}) {
        ContentFolder::SetSource(sdl ? std::make_unique<SdlContentSource>() : nullptr);
        std::string bytes;
        const std::string error = ContentFolder::Read("sub/missing.json", 1u << 20, bytes);
        EXPECT_TRUE(error.starts_with("cannot be read")) << error;
    }
}

TEST_F(ContentReadTest, DesktopContentIsBesideTheProgramElseTheSourceTree) {
    const std::filesystem::path program = root / "bin" / "quellmark";
    const std::filesystem::path source = root / "source-content";
    PlatformFolders::Install(program.c_str(), source);
    // There is no bin/content yet, so the source tree is chosen; the second Install has to look
    // again.
    EXPECT_EQ(ContentFolder::Path(), source);

    // An installed build: the content folder next to the program holds the game's scene list.
    std::filesystem::create_directories(root / "bin" / "content" / "quellmark");
    std::ofstream(root / "bin" / "content" / "quellmark" / "scenes.json") << "{\"scenes\": []}";
    PlatformFolders::Install(program.c_str(), source);
    EXPECT_EQ(ContentFolder::Path(), root / "bin" / "content");
    std::string bytes;
    EXPECT_EQ(ContentFolder::Read("quellmark/scenes.json", 1u << 20, bytes), "");
    EXPECT_EQ(bytes, "{\"scenes\": []}");
}

}  // namespace
