#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A path over the navigation mesh as the corners to walk through, start and end included.
struct NavMeshPath {
    std::vector<Vector3> corners;
    // Per corner: the index of the off-mesh link that starts there (into NavMesh::Links()), or -1.
    std::vector<int> linkStarts;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    float Length() const;
};

// The nearest point of the navigation mesh to a sampled position.
struct NavMeshHit {
    Vector3 position{0};
    float distance = 0;
    bool hit = false;
};

}  // namespace Engine
