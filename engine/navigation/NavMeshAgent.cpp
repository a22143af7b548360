/*
 * Walks an object along a path over the navigation mesh. The agent keeps its own mesh position and
 * writes it to the transform raised by the base offset, noting the transform's version so that
 * Move can tell when other code has moved the object. SetDestination asks NavMesh for corners, and
 * Move, called by NavMesh after each update, spends the frame's step on them. At a corner that
 * starts an off-mesh link, normal walking gives way to crossing until CompleteOffMeshLink. Steps
 * that need the mesh first go through Place when _onMesh is false.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

namespace {
// How far from the object the agent looks for the mesh to stand on.
constexpr float PlaceDistance = 5;
// An agent that stops short of its end goes this hair further, so that it ends inside the distance.
constexpr float ArrivalMargin = 1e-4f;
}  // namespace

NavMeshAgent::~NavMeshAgent() {
    // NavMesh keeps plain pointers to its agents, so a destroyed one must be off its list.
    if (_navMesh) _navMesh->Remove(*this);
}

void NavMeshAgent::OnEnable() {
    _navMesh = &GetGameObject().GetWorld().GetSystem<NavMesh>();
    _navMesh->Add(*this);
    _onMesh = false;
    // While a bake is waiting, the first move places the agent.
    if (_navMesh->Settled()) Place(GetTransform().Position());
}

void NavMeshAgent::OnDisable() {
    ResetPath();
    _onMesh = false;
    if (_navMesh) _navMesh->Remove(*this);
}

bool NavMeshAgent::Place(const Vector3& objectPosition) {
    NavMeshHit hit;
    // The offset is taken off before the search and put back by WriteTransform: with an offset of
    // 1, an object at height 3 looks for mesh around height 2.
    _onMesh =
        _navMesh && _navMesh->SamplePosition(objectPosition - Math::Up * _baseOffset, hit, PlaceDistance);
    if (!_onMesh) return false;
    _position = hit.position;
    WriteTransform();
    return true;
}

void NavMeshAgent::WriteTransform() {
    GetTransform().SetPosition(_position + Math::Up * _baseOffset);
    // Read after the write, so that the agent's own move does not look like one by other code.
    _writtenVersion = GetTransform().Version();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    _destination = target;
    if (!_navMesh || !IsActiveAndEnabled()) return false;
    if (!_onMesh && !Place(GetTransform().Position())) return false;
    // During a crossing the new path starts at the far end of the link, where the agent will next
    // stand on the mesh.
    Vector3 from = _link.valid ? _link.endPos : _position;
    bool found = _navMesh->CalculatePath(from, target, _path);
    // Corner 0 is the start itself. With _linkEndCorner at 0, completing a link still being
    // crossed also goes on to corner 1.
    _corner = 1;
    _linkEndCorner = 0;
    return found;
}

float NavMeshAgent::RemainingDistance() const {
    if (_path.corners.empty() || _corner >= _path.corners.size()) return 0;
    // The way to the next corner plus the segments after it: at x = 1 with corners at 0, 4 and 10
    // and _corner 1, that is 3 + 6 = 9.
    float length = glm::distance(_position, _path.corners[_corner]);
    for (size_t i = _corner + 1; i < _path.corners.size(); ++i) {
        length += glm::distance(_path.corners[i - 1], _path.corners[i]);
    }
    return length;
}

void NavMeshAgent::ResetPath() {
    _path = NavMeshPath{};
    _corner = 0;
    _link = OffMeshLinkData{};
    _velocity = Vector3(0);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    // Placed first, so a failed warp keeps the path; _onMesh is then false and the next Move tries
    // the object's present position.
    if (!_navMesh || !Place(position)) return false;
    ResetPath();
    return true;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    _isStopped = stopped;
    if (stopped) _velocity = Vector3(0);
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (!_link.valid) return;
    _position = _link.endPos;
    // The link's end is a corner already reached. For a link from corner 2 to 3, walking goes on
    // towards corner 4.
    _corner = _linkEndCorner + 1;
    _link = OffMeshLinkData{};
    WriteTransform();
}

void NavMeshAgent::EnterLink(size_t corner) {
    int index = _path.linkStarts[corner];
    const auto& links = _navMesh->Links();
    // The index refers to the last bake's links. The Ref can give null, so the crossing goes by
    // the path's corners and asks the link only when no corner follows.
    OffMeshLink* link = index >= 0 && index < static_cast<int>(links.size()) ? links[index].Get() : nullptr;
    _link.valid = true;
    _link.offMeshLink = link;
    _link.startPos = _path.corners[corner];
    _link.endPos = corner + 1 < _path.corners.size() ? _path.corners[corner + 1]
                                                     : (link ? link->EndPosition() : _link.startPos);
    _linkEndCorner = corner + 1;
    // The agent keeps the speed it came with, pointing across the link.
    Vector3 across = _link.endPos - _link.startPos;
    float speed = glm::length(_velocity);
    _velocity = glm::length(across) > 0 ? glm::normalize(across) * speed : Vector3(0);
}

void NavMeshAgent::MeshChanged() {
    _onMesh = false;
    _link = OffMeshLinkData{};
    if (!IsActiveAndEnabled() || !Place(GetTransform().Position())) return;
    // Corners and link indices of the old path belong to the former mesh, so the path is worked
    // out again.
    if (HasPath()) SetDestination(_destination);
}

void NavMeshAgent::Turn(const Vector3& direction, float dt) {
    Vector3 flat(direction.x, 0, direction.z);
    // Only the horizontal part counts, which keeps the object upright on slopes. Too short a
    // direction cannot be normalized.
    if (!_updateRotation || glm::length(flat) < 1e-4f) return;
    Transform& t = GetTransform();
    Quaternion current = t.Rotation();
    Quaternion target = Math::LookRotation(glm::normalize(flat));
    t.SetRotation(Math::RotateTowards(current, target, _angularSpeed * dt));
}

void NavMeshAgent::Move(float dt) {
    if (!_navMesh) return;
    if (!_onMesh && !Place(GetTransform().Position())) return;
    if (_link.valid) {
        // Without auto traversal, code crosses the link and then completes it.
        if (!_autoTraverseOffMeshLink || dt <= 0) return;
        Vector3 next = Math::MoveTowards(_position, _link.endPos, _speed * dt);
        _velocity = (next - _position) / dt;
        _position = next;
        WriteTransform();
        // The exact comparison depends on MoveTowards returning the target itself once it is
        // within reach.
        if (_position == _link.endPos) CompleteOffMeshLink();
        return;
    }
    // Tested only after the link branch, so code that carries the object across a link is not
    // pulled back to the mesh.
    if (GetTransform().Version() != _writtenVersion) {
        // Moved by code: stand where it was put, and head for the destination from there.
        bool hadPath = HasPath();
        if (!Place(GetTransform().Position())) return;
        if (hadPath) SetDestination(_destination);
    }
    float toGo = RemainingDistance() - _stoppingDistance;
    if (!HasPath() || _isStopped || dt <= 0 || toGo <= 0) {
        _velocity = Vector3(0);
        return;
    }
    float desired = _speed;
    // The highest speed from which braking can still stop in the distance left, by v² = 2as:
    // acceleration 8 with 1 to go allows 4.
    if (_autoBraking && _acceleration > 0) desired = std::min(desired, std::sqrt(2 * _acceleration * toGo));
    float speed =
        _acceleration > 0 ? Math::MoveTowards(glm::length(_velocity), desired, _acceleration * dt) : desired;
    float step = speed * dt;
    // With a stopping distance of 0 no margin is needed, since the last corner ends the walk.
    if (step >= toGo) step = toGo + (_stoppingDistance > 0 ? ArrivalMargin : 0);
    Vector3 start = _position;
    bool enteredLink = false;
    while (step > 0 && _corner < _path.corners.size()) {
        Vector3 target = _path.corners[_corner];
        float d = glm::distance(_position, target);
        // A step of 3 with corners 1 and then 5 further on uses 1 to reach the first and goes 2
        // towards the second. As step is above 0 here, a corner at distance 0 takes the other
        // branch and is never divided by.
        if (d > step) {
            _position += (target - _position) / d * step;
            break;
        }
        _position = target;
        step -= d;
        if (_path.linkStarts[_corner] >= 0) {
            // EnterLink takes its speed from _velocity, so it is set before the call. The rest of
            // the step is dropped and the crossing starts with the next Move.
            _velocity = glm::length(target - start) > 0 ? glm::normalize(target - start) * speed : Vector3(0);
            EnterLink(_corner);
            enteredLink = true;
            break;
        }
        ++_corner;
    }
    // Taken from the ground really covered, so it includes corners cut within the step and the
    // shortened last step.
    if (!enteredLink) _velocity = (_position - start) / dt;
    Turn(_velocity, dt);
    // Comes after Turn, so the version noted covers the rotation as well.
    WriteTransform();
}

void NavMeshAgent::Describe(FieldBuilder<NavMeshAgent>& f) {
    // Only settings are listed; the path, link and position are run-time state and stay out.
    f.Field("speed", &NavMeshAgent::_speed)
        .Field("angularSpeed", &NavMeshAgent::_angularSpeed)
        .Field("acceleration", &NavMeshAgent::_acceleration)
        .Field("stoppingDistance", &NavMeshAgent::_stoppingDistance)
        .Field("baseOffset", &NavMeshAgent::_baseOffset)
        .Field("autoBraking", &NavMeshAgent::_autoBraking)
        .Field("updateRotation", &NavMeshAgent::_updateRotation)
        .Field("autoTraverseOffMeshLink", &NavMeshAgent::_autoTraverseOffMeshLink);
}

}  // namespace Engine
