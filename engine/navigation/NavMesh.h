#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/core/SystemOrder.h"
#include "engine/navigation/NavMeshBakeFile.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshPath.h"

namespace Engine {

class World;
class NavMeshAgent;
class OffMeshLink;
struct NavMeshState;
struct BakedMesh;
class ShippedBakes;

// Where the mesh of the last bake came from.
enum class NavMeshBakeSource { None, Recast, Kept, Shipped };

// The navigation mesh of the loaded scenes, baked with Recast from their static geometry: enabled,
// solid box and mesh colliders without a rigid body, plus the enabled off-mesh links. A bake is asked
// for whenever a scene has loaded and runs before the next query or agent move; Bake() runs it now.
// An input baked lately, or one the build baked for the shipped levels (NavMeshBakeFile::ShippedPath),
// gives its mesh without Recast.
// After each frame's updates it moves the enabled agents along their paths.
class NavMesh final : public System {
public:
    explicit NavMesh(World& world);
    ~NavMesh() override;

    // Agents move before animation and drawing look at their objects.
    int Order() const override { return SystemOrder::Navigation; }
    void SceneLoaded(Scene& scene) override;
    void AfterUpdate() override;

    NavMeshBuildSettings& BuildSettings() { return _settings; }
    // Builds the mesh now; false (with no mesh) when there is no walkable geometry.
    bool Bake();
    void RequestBake() { _bakeRequested = true; }
    bool HasMesh();
    // The bake the mesh stands on; nullptr without a mesh.
    const NavMeshBake* CurrentBake() const;
    NavMeshBakeSource LastBakeSource() const { return _lastSource; }
    // Off for a run of Recast on every new input, as the tool that makes the shipped bakes wants.
    void UseShippedBakes(bool use) { _useShipped = use; }

    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
    // The nearest mesh point within `maxDistance` of `source`.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance);
    // The links of the last bake, as path corners refer to them.
    const std::vector<Ref<OffMeshLink>>& Links() const { return _links; }

    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);

private:
    friend class NavMeshAgent;
    void EnsureBaked();
    // A mesh is there and no bake is waiting.
    bool Settled() const { return _state && !_bakeRequested; }

    World& _world;
    NavMeshBuildSettings _settings;
    std::unique_ptr<NavMeshState> _state;
    // The latest bakes' inputs and results, the newest first.
    std::vector<std::unique_ptr<BakedMesh>> _bakes;
    std::unique_ptr<ShippedBakes> _shipped;
    bool _useShipped = true;
    NavMeshBakeSource _lastSource = NavMeshBakeSource::None;
    std::vector<Ref<OffMeshLink>> _links;
    std::vector<NavMeshAgent*> _agents;
    bool _bakeRequested = true;
};

}  // namespace Engine
