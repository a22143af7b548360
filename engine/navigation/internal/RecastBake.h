#pragma once

#include <cstdint>
#include <vector>

#include "engine/navigation/internal/BakeInput.h"

namespace Engine {

// Recast's bake of an input into Detour data.
class RecastBake {
public:
    // Polygons an agent may walk carry this flag.
    static constexpr unsigned short WalkFlag = 1;
    // Part of every bake's key: raise it whenever Build makes other data from the same input, so that
    // bakes made before can no longer be taken for it.
    static constexpr uint32_t Recipe = 1;

    // The Detour data of the mesh; empty when nothing walkable came out.
    static std::vector<unsigned char> Build(const BakeInput& input);
};

}  // namespace Engine
