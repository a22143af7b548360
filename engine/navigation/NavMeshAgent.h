#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/OffMeshLink.h"

namespace Engine {

class NavMesh;

// Walks its object over the navigation mesh to a destination, once per frame after the frame's
// updates. Paths are planned at once: after SetDestination the path (or its absence) is known.
// Moving the object from code puts the agent at the nearest mesh point there. A disabled agent
// does not move its object; enabling it again places it on the mesh.
class NavMeshAgent final : public Component {
public:
    ~NavMeshAgent() override;

    bool SetDestination(const Vector3& target);
    Vector3 Destination() const { return _path.corners.empty() ? _destination : _path.corners.back(); }
    bool HasPath() const { return !_path.corners.empty(); }
    bool PathPending() const { return false; }
    NavMeshPathStatus PathStatus() const { return _path.status; }
    const NavMeshPath& Path() const { return _path; }
    // Along the path from the agent to its end; 0 without a path.
    float RemainingDistance() const;
    void ResetPath();
    // Moves the agent (and its object) to the mesh point nearest `position`, dropping its path.
    bool Warp(const Vector3& position);
    // The agent's own position on the mesh (its object stands `BaseOffset()` above it).
    Vector3 NextPosition() const { return _position; }
    Vector3 Velocity() const { return _velocity; }
    bool IsOnNavMesh() const { return _onMesh; }

    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration) { _acceleration = acceleration; }
    // Degrees per second.
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float speed) { _angularSpeed = speed; }
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }
    float BaseOffset() const { return _baseOffset; }
    void SetBaseOffset(float offset) { _baseOffset = offset; }
    bool AutoBraking() const { return _autoBraking; }
    void SetAutoBraking(bool braking) { _autoBraking = braking; }

    // Off-mesh links: with auto traversal the agent crosses in a straight line at its speed;
    // without it, it waits at the link's start until CompleteOffMeshLink (code moves the object).
    bool AutoTraverseOffMeshLink() const { return _autoTraverseOffMeshLink; }
    void SetAutoTraverseOffMeshLink(bool automatic) { _autoTraverseOffMeshLink = automatic; }
    bool IsOnOffMeshLink() const { return _link.valid; }
    const OffMeshLinkData& CurrentOffMeshLinkData() const { return _link; }
    // Puts the agent at the link's end and walks on along its path.
    void CompleteOffMeshLink();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(FieldBuilder<NavMeshAgent>& f);

private:
    friend class NavMesh;

    // One frame of movement.
    void Move(float dt);
    // The mesh was (re)baked: stand on it again and plan the path anew.
    void MeshChanged();
    bool Place(const Vector3& objectPosition);
    void WriteTransform();
    void Turn(const Vector3& direction, float dt);
    void EnterLink(size_t corner);

    float _speed = 3.5f;
    float _angularSpeed = 120;
    float _acceleration = 8;
    float _stoppingDistance = 0;
    float _baseOffset = 0;
    bool _autoBraking = true;
    bool _updateRotation = true;
    bool _autoTraverseOffMeshLink = true;
    bool _isStopped = false;

    NavMesh* _navMesh = nullptr;
    Vector3 _position{0};
    Vector3 _velocity{0};
    Vector3 _destination{0};
    NavMeshPath _path;
    // The corner the agent walks toward.
    size_t _corner = 0;
    OffMeshLinkData _link;
    size_t _linkEndCorner = 0;
    bool _onMesh = false;
    uint64_t _writtenVersion = 0;
};

}  // namespace Engine
