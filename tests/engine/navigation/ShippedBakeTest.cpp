/*
 * Checks where a navigation mesh comes from: a bake shipped in the content folder, one kept from
 * before, or a new one by Recast. The fixture builds one walled scene and a temporary content
 * folder; the tests encode a bake, write it there and let a new NavMesh find it by the key of the
 * scene's input. A file that does not match is passed over quietly, and a damaged one is refused
 * with one log line; in both cases the scene is baked afresh. The last test covers the key itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBakeFile.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/navigation/internal/BakeHash.h"
#include "engine/navigation/internal/BakeInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "tests/support/TempFolder.h"

using namespace Engine;

namespace {

// A floor split by a wall with a gap at one end, and a content folder of the test's own for the shipped
// bakes.
class ShippedBakeTest : public ::testing::Test {
protected:
    ShippedBakeTest() {
        RegisterPhysicsComponents();
        RegisterNavigationComponents();
        // The folder member is built before this body runs, although it is declared last. The
        // setting is shared by the whole process, which is why the destructor puts the usual one
        // back.
        ContentFolder::Set(_content.Path());
        Box({0, -0.5f, 0}, {20, 1, 20});
        // The wall covers z from -10 to 6 on a floor that ends at 10, so the only way past it is
        // the 4 m gap at the far end.
        _wall = Box({0, 1, -2}, {1, 2, 16});
    }
    ~ShippedBakeTest() override { ContentFolder::Set("content"); }

    GameObject* Box(const Vector3& center, const Vector3& size) {
        GameObject* o = GameObject::Create("Box");
        o->GetTransform().SetPosition(center);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }

    // What Recast makes of the scene as it stands.
    NavMeshBake FreshBake() {
        // A mesh of its own over the same world, with shipped bakes turned off, so a file already
        // written cannot influence the result.
        NavMesh mesh(world);
        mesh.UseShippedBakes(false);
        EXPECT_TRUE(mesh.Bake());
        // A failed EXPECT does not leave the function, so an empty bake stands in for a missing
        // one and nothing is read through null.
        return mesh.CurrentBake() ? *mesh.CurrentBake() : NavMeshBake{};
    }

    void Ship(const std::string& bytes) {
        const std::filesystem::path file = _content.Path() / NavMeshBakeFile::ShippedPath;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps the bytes as they are on every platform. The unnamed stream closes at
        // the end of the statement, so the file is complete when Ship returns.
        std::ofstream(file, std::ios::binary) << bytes;
    }

    static std::vector<Vector3> Corners(NavMesh& mesh) {
        NavMeshPath path;
        // From one side of the wall to the other, straight through its middle, so the number of
        // corners tells whether the mesh knows of the wall.
        EXPECT_TRUE(mesh.CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
        return path.corners;
    }

    // The bytes with `at` set to `value` and the checksum made again, as a faulty writer would leave them.
    static std::string Forged(std::string bytes, size_t at, char value) {
        bytes[at] = value;
        const size_t body = bytes.size() - 8;
        BakeHash hash;
        hash.Bytes(reinterpret_cast<const unsigned char*>(bytes.data()), body);
        // The last 8 bytes hold the checksum of all bytes before them, lowest byte first: i = 0
        // writes bits 0 to 7, i = 1 bits 8 to 15.
        for (int i = 0; i < 8; ++i) bytes[body + i] = static_cast<char>((hash.Value() >> (8 * i)) & 0xFF);
        return bytes;
    }

    World world;
    GameObject* _wall;

private:
    TempFolder _content;
};

TEST_F(ShippedBakeTest, AShippedBakeIsTakenAndAnswersAsRecastWould) {
    const NavMeshBake fresh = FreshBake();
    NavMesh recast(world);
    recast.UseShippedBakes(false);
    // Baked for comparison before the file exists. Both meshes answer the same path query below.
    ASSERT_TRUE(recast.Bake());
    Ship(NavMeshBakeFile::Encode({fresh}));

    NavMesh mesh(world);
    ASSERT_TRUE(mesh.Bake());
    EXPECT_EQ(mesh.LastBakeSource(), NavMeshBakeSource::Shipped);
    EXPECT_EQ(mesh.CurrentBake()->data, fresh.data);
    // Around the wall's end, corner for corner.
    EXPECT_GT(Corners(mesh).size(), 2u);
    EXPECT_EQ(Corners(mesh), Corners(recast));
    // The same input again comes from the kept bakes.
    mesh.RequestBake();
    ASSERT_TRUE(mesh.Bake());
    EXPECT_EQ(mesh.LastBakeSource(), NavMeshBakeSource::Kept);
}

TEST_F(ShippedBakeTest, TheShippedDataIsWhatTheMeshStandsOn) {
    // Shipped under this scene's key, the mesh of a floor with no wall: the path goes straight.
    const NavMeshBakeKey key = FreshBake().key;
    // The wall is off only for this one bake. It must be back before the mesh below is baked, or
    // the scene's key would not be the one the file is given.
    _wall->SetActive(false);
    NavMeshBake open = FreshBake();
    _wall->SetActive(true);
    open.key = key;
    Ship(NavMeshBakeFile::Encode({open}));

    NavMesh mesh(world);
    ASSERT_TRUE(mesh.Bake());
    EXPECT_EQ(mesh.LastBakeSource(), NavMeshBakeSource::Shipped);
    // A bake by Recast would give more than two corners here, so the straight path proves that the
    // file's data is in use.
    EXPECT_EQ(Corners(mesh).size(), 2u);
}

TEST_F(ShippedBakeTest, AChangedSceneIsBakedByRecast) {
    Ship(NavMeshBakeFile::Encode({FreshBake()}));
    // Half a metre is enough to change the key, so the shipped bake no longer fits this scene.
    _wall->GetTransform().SetPosition({0.5f, 1, -2});
    const NavMeshBake moved = FreshBake();

    LogCapture log;
    NavMesh mesh(world);
    ASSERT_TRUE(mesh.Bake());
    EXPECT_EQ(mesh.LastBakeSource(), NavMeshBakeSource::Recast);
    EXPECT_EQ(mesh.CurrentBake()->data, moved.data);
    // A scene changed since its bake was shipped is a normal case and not a fault, so nothing is
    // logged.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ShippedBakeTest, ADamagedOrForeignFileIsRefusedAndTheSceneBaked) {
    const NavMeshBake fresh = FreshBake();
    const std::string good = NavMeshBakeFile::Encode({fresh});
    NavMeshBake notDetour = fresh;
    // Keeps the size but fills the data with one value. Encode gives it a correct checksum, so the
    // refusal has to come from the check of the data itself.
    notDetour.data.assign(fresh.data.size(), 7);
    // The reason is a piece of text the log line must contain, which ties each kind of damage to
    // the check that should catch it. The forged rows carry a correct checksum, so they get past
    // that check and fail on a count or size.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a flipped bit",
         [&] {
             std::string b = good;
             // Flips a single bit in the middle of the file and leaves the checksum as it was.
             b[good.size() / 2] ^= 4;
             return b;
         }(),
         "checksum"},
        {"cut short", good.substr(0, good.size() - 100), "checksum"},
        {"another kind of file", "{\"objects\": []}" + std::string(32, ' '), "not a file of baked"},
        {"another version",
         [&] {
             std::string b = good;
             // The checksum is not made again here, yet the message must name the version, so the
             // version is checked before the checksum.
             b[8] = 9;
             return b;
         }(),
         "version 9"},
        {"not Detour data", NavMeshBakeFile::Encode({notDetour}), "not Detour data"},
        // Whole, but its count or a size does not fit what follows.
        {"one bake more", Forged(good, 12, 2), "runs past the end"},
        {"a bake's size off by one", Forged(good, 32, static_cast<char>(good[32] ^ 1)), "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ship(c.bytes);
        LogCapture log;
        NavMesh mesh(world);
        ASSERT_TRUE(mesh.Bake());
        EXPECT_EQ(mesh.LastBakeSource(), NavMeshBakeSource::Recast);
        EXPECT_EQ(mesh.CurrentBake()->data, fresh.data);
        // Stops the test here if the count is wrong, because the lines below read the first entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Texts()[0].find(NavMeshBakeFile::ShippedPath), std::string::npos) << log.Texts()[0];
        EXPECT_NE(log.Texts()[0].find(c.reason), std::string::npos) << log.Texts()[0];
    }
}

TEST(BakeKeyTest, AnyChangeToTheInputGivesAnotherKey) {
    BakeInput base;
    base.vertices = {{0, 0, 0}, {4, 0, 0}, {0, 0, 4}, {4, 0, 4}};
    // Two triangles that share the edge between vertices 1 and 2 and together make a square of 4
    // by 4.
    base.indices = {0, 1, 2, 1, 3, 2};
    base.links = {{{0, 0, 0}, {4, 0, 4}, true}};
    // Each change is small or leaves the shape alike: the next float after 4, a swapped order, or
    // a triangle with no area. The key must depend on the exact input, not on whether the mesh
    // would look different.
    const std::function<void(BakeInput&)> changes[] = {
        [](BakeInput& i) { i.vertices[1].x = std::nextafter(4.0f, 5.0f); },
        [](BakeInput& i) { std::swap(i.indices[0], i.indices[1]); },
        [](BakeInput& i) { std::swap(i.vertices[0], i.vertices[1]); },
        [](BakeInput& i) {
            i.indices.insert(i.indices.end(), {0, 0, 0});
        },
        [](BakeInput& i) { i.links[0].biDirectional = false; },
        [](BakeInput& i) { i.links.clear(); },
        [](BakeInput& i) { i.settings.agentRadius = 0.6f; },
        [](BakeInput& i) { i.settings.cellHeight = 0.2f; },
    };
    const NavMeshBakeKey key = base.Key();
    // A copy gives the same key, so the key depends on the values and not on where they are
    // stored.
    EXPECT_EQ(BakeInput(base).Key(), key);
    for (size_t n = 0; n < std::size(changes); ++n) {
        // Starts from the unchanged input each time, so every change is tested alone and cannot
        // hide behind an earlier one.
        BakeInput changed = base;
        changes[n](changed);
        EXPECT_FALSE(changed.Key() == key) << "change " << n;
    }
}

}  // namespace
