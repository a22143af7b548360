#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBakeFile.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace Engine {

// What a bake reads from the scenes: the static geometry, the links and the agent's size.
struct BakeInput {
    struct Link {
        Vector3 start, end;
        bool biDirectional;
        bool operator==(const Link&) const = default;
    };
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<Link> links;
    NavMeshBuildSettings settings;
    bool operator==(const BakeInput&) const = default;

    // The same for the same input and the same way of baking it, on every platform.
    NavMeshBakeKey Key() const;
};

}  // namespace Engine
