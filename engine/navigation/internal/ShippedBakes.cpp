#include "engine/navigation/internal/ShippedBakes.h"

#include <DetourNavMesh.h>

#include <algorithm>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr size_t MaxFileBytes = 64u << 20;

// What a navigation mesh checks before it takes tile data: room for the header, Detour's magic and version.
bool DetourTakes(const std::vector<unsigned char>& data) {
    if (data.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader header;
    std::copy(data.begin(), data.begin() + sizeof header, reinterpret_cast<unsigned char*>(&header));
    return header.magic == DT_NAVMESH_MAGIC && header.version == DT_NAVMESH_VERSION;
}

}  // namespace

const NavMeshBake* ShippedBakes::Find(const NavMeshBakeKey& key) {
    if (!_read) Read();
    auto found =
        std::find_if(_bakes.begin(), _bakes.end(), [&](const NavMeshBake& b) { return b.key == key; });
    return found == _bakes.end() ? nullptr : &*found;
}

void ShippedBakes::Read() {
    _read = true;
    std::string bytes;
    // Content without shipped bakes (a test's own) has everything baked as it loads.
    if (!ContentFolder::Read(_path, MaxFileBytes, bytes).empty()) return;
    std::string error = NavMeshBakeFile::Decode(bytes, _bakes);
    if (error.empty() && !std::all_of(_bakes.begin(), _bakes.end(),
                                      [](const NavMeshBake& b) { return DetourTakes(b.data); })) {
        error = "a bake is not Detour data of this build";
    }
    if (!error.empty()) {
        _bakes.clear();
        Log::Error("navigation mesh: " + _path + " is refused (" + error +
                   "); every level is baked as it loads");
    }
}

}  // namespace Engine
