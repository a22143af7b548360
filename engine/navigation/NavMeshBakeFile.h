#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Names a bake's exact input: a hash of it and its size in bytes.
struct NavMeshBakeKey {
    uint64_t hash = 0;
    uint64_t size = 0;
    bool operator==(const NavMeshBakeKey&) const = default;
};

// A mesh baked from one input: the Detour data a navigation mesh loads.
struct NavMeshBake {
    NavMeshBakeKey key;
    std::vector<unsigned char> data;
};

// Bakes made ahead of time, as one file of the content: a version, then each bake's key and data, then
// a checksum of all of it.
class NavMeshBakeFile {
public:
    // Where the build writes the shipped levels' bakes, in the content folder.
    static constexpr const char* ShippedPath = "navmeshes/shipped.navmesh";
    static constexpr uint32_t Version = 1;

    static std::string Encode(const std::vector<NavMeshBake>& bakes);
    // The bakes in `bytes`; otherwise why they are refused (another kind of file, another version, damage).
    static std::string Decode(const std::string& bytes, std::vector<NavMeshBake>& bakes);
};

}  // namespace Engine
