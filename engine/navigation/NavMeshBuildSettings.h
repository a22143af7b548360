#pragma once

namespace Engine {

// The agent size the navigation mesh is baked for, and the bake's grid.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentClimb = 0.4f;
    float agentSlope = 45;  // degrees
    float cellSize = 0.2f;
    float cellHeight = 0.1f;

    bool operator==(const NavMeshBuildSettings&) const = default;
};

}  // namespace Engine
