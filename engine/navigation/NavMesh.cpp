/*
 * Gathers the world's static colliders and off-mesh links into one bake input, turns it into a
 * Detour mesh and answers path and nearest-point queries on it. Scene loads only raise a flag; the
 * next query or agent pass bakes through EnsureBaked. Bake looks for the mesh among the kept
 * bakes, then the shipped ones, and runs Recast last. While _state is set, the front of _bakes is
 * the bake it was made from. After each bake, failed or not, the registered agents are told, since
 * their place and path belonged to the old mesh.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/navigation/internal/BakeInput.h"
#include "engine/navigation/internal/RecastBake.h"
#include "engine/navigation/internal/ShippedBakes.h"
#include "engine/physics/Collider.h"

namespace Engine {

namespace {

// Sizes the polygon and corner buffers of CalculatePath. A longer route is cut off at this many
// polygons and so ends as a partial path.
constexpr int MaxPathPolys = 512;
// How far above and below a point the mesh is looked for, against the agent's size.
constexpr float SearchUp = 2;
// Levels come back to ground baked a few levels before; a kept mesh is a few kilobytes.
constexpr size_t KeptBakes = 4;

}  // namespace

// A bake's input and the mesh made of it.
struct BakedMesh {
    // Bake compares the whole input, not just its key, when it looks for a kept mesh.
    BakeInput input;
    NavMeshBake bake;
};

struct NavMeshState {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // Half sizes of the search box: y reaches 2 up and 2 down from the point. Bake widens x and z
    // for large agents.
    float extents[3] = {1, SearchUp, 1};

    ~NavMeshState() {
        // The query holds a pointer to the mesh, so it goes first. Both calls accept null, which a
        // half-built state relies on.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    // Returns 0 when no walkable polygon is within the box; `nearest` is then not to be used.
    dtPolyRef Nearest(const Vector3& p, float* nearest) const {
        dtPolyRef ref = 0;
        query->findNearestPoly(&p.x, extents, &filter, &ref, nearest);
        return ref;
    }
};

NavMesh::NavMesh(World& world)
    : _world(world), _shipped(std::make_unique<ShippedBakes>(NavMeshBakeFile::ShippedPath)) {}

NavMesh::~NavMesh() {
    // Agents may outlive the mesh; with the pointer cleared their destructors and moves leave it
    // alone.
    for (NavMeshAgent* agent : _agents) agent->_navMesh = nullptr;
}

void NavMesh::SceneLoaded(Scene&) {
    // Several scenes loaded before the next query thus cost a single bake.
    _bakeRequested = true;
}

void NavMesh::EnsureBaked() {
    if (_bakeRequested) Bake();
}

bool NavMesh::HasMesh() {
    EnsureBaked();
    return _state != nullptr;
}

const NavMeshBake* NavMesh::CurrentBake() const {
    // _bakes keeps older meshes even when the last bake failed, so _state decides whether the
    // front one counts.
    return _state ? &_bakes.front()->bake : nullptr;
}

bool NavMesh::Bake() {
    // Cleared before anything else: MeshChanged below places agents through SamplePosition, which
    // calls EnsureBaked and would otherwise start this bake again.
    _bakeRequested = false;
    _state.reset();
    _links.clear();
    _lastSource = NavMeshBakeSource::None;

    BakeInput input;
    input.settings = _settings;
    std::vector<OffMeshLink*> links;
    _world.ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        for (Collider* c : object.GetComponents<Collider>()) {
            if (c->Enabled() && !c->IsTrigger() && !c->AttachedRigidbody())
                c->AppendTriangles(input.vertices, input.indices);
        }
        for (OffMeshLink* link : object.GetComponents<OffMeshLink>()) {
            if (!link->Enabled()) continue;
            // Both lists grow together, so a link has the same index in the input and in _links.
            links.push_back(link);
            input.links.push_back({link->StartPosition(), link->EndPosition(), link->biDirectional});
        }
        return false;
    });
    if (input.indices.empty()) {
        for (NavMeshAgent* agent : _agents) agent->MeshChanged();
        return false;
    }
    // Levels often stand on the same ground: the same geometry gives the same mesh without Recast.
    auto kept = std::find_if(_bakes.begin(), _bakes.end(),
                             [&](const std::unique_ptr<BakedMesh>& bake) { return bake->input == input; });
    NavMeshBakeSource source = NavMeshBakeSource::Kept;
    if (kept != _bakes.end()) {
        // Brings the match to the front and moves those before it back by one: a b c d with a
        // match on c becomes c a b d.
        std::rotate(_bakes.begin(), kept, kept + 1);
    } else {
        // The build baked the shipped levels with this same code: their data is what Recast would make.
        NavMeshBake bake{input.Key(), {}};
        const NavMeshBake* shipped = _useShipped ? _shipped->Find(bake.key) : nullptr;
        source = shipped ? NavMeshBakeSource::Shipped : NavMeshBakeSource::Recast;
        bake.data = shipped ? shipped->data : RecastBake::Build(input);
        if (bake.data.empty()) {
            for (NavMeshAgent* agent : _agents) agent->MeshChanged();
            return false;
        }
        // The last entry is the one unused for longest, as each reuse moves a bake to the front.
        if (_bakes.size() == KeptBakes) _bakes.pop_back();
        _bakes.insert(_bakes.begin(),
                      std::make_unique<BakedMesh>(BakedMesh{std::move(input), std::move(bake)}));
    }
    for (OffMeshLink* link : links) _links.emplace_back(link);

    const std::vector<unsigned char>& baked = _bakes.front()->bake.data;
    // Detour takes over the buffer it is given and frees it with dtFree, so it gets a copy from
    // its own allocator and the kept bake stays whole.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(baked.size()), DT_ALLOC_PERM));
    if (data) std::copy(baked.begin(), baked.end(), data);
    auto state = std::make_unique<NavMeshState>();
    state->mesh = dtAllocNavMesh();
    state->query = dtAllocNavMeshQuery();
    bool ready = data != nullptr;
    if (ready && dtStatusFailed(state->mesh->init(data, static_cast<int>(baked.size()), DT_TILE_FREE_DATA))) {
        // A failed init has not taken the buffer over, so it is still ours to free. After a
        // successful one the mesh frees it, also when the query's init fails.
        dtFree(data);
        ready = false;
    }
    // 2048 is the most nodes one path search may use.
    ready = ready && !dtStatusFailed(state->query->init(state->mesh, 2048));
    if (!ready) {
        Log::Error("navigation mesh: Detour could not take the baked mesh");
        _links.clear();
    } else {
        state->filter.setIncludeFlags(RecastBake::WalkFlag);
        // A radius of 0.3 keeps the minimum of 1; a radius of 0.75 gives 1.5.
        state->extents[0] = state->extents[2] = std::max(1.0f, 2 * _settings.agentRadius);
        _state = std::move(state);
        _lastSource = source;
    }
    for (NavMeshAgent* agent : _agents) agent->MeshChanged();
    return _state != nullptr;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    path.corners.clear();
    path.linkStarts.clear();
    // Stays invalid, with no corners, on each early return below.
    path.status = NavMeshPathStatus::PathInvalid;
    if (!HasMesh()) return false;
    float start[3], end[3];
    dtPolyRef startRef = _state->Nearest(from, start);
    dtPolyRef endRef = _state->Nearest(to, end);
    if (!startRef || !endRef) return false;
    dtPolyRef polys[MaxPathPolys];
    int polyCount = 0;
    dtStatus status = _state->query->findPath(startRef, endRef, start, end, &_state->filter, polys,
                                              &polyCount, MaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return false;
    // A destination that cannot be reached: walk to the nearest point of the last polygon.
    bool partial = polys[polyCount - 1] != endRef;
    if (partial) {
        // closestPointOnPoly writes its result to `end`, so the wanted point is passed from a
        // copy.
        float target[3] = {end[0], end[1], end[2]};
        _state->query->closestPointOnPoly(polys[polyCount - 1], target, end, nullptr);
    }

    float corners[MaxPathPolys * 3];
    unsigned char flags[MaxPathPolys];
    dtPolyRef refs[MaxPathPolys];
    int cornerCount = 0;
    status = _state->query->findStraightPath(start, end, polys, polyCount, corners, flags, refs, &cornerCount,
                                             MaxPathPolys);
    if (dtStatusFailed(status) || cornerCount == 0) return false;
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
        int link = -1;
        // Detour sets this flag on the corner where a link begins. Other corners get -1, so
        // linkStarts has one entry per corner.
        if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) {
            if (const dtOffMeshConnection* con = _state->mesh->getOffMeshConnectionByRef(refs[i])) {
                link = static_cast<int>(con->userId);
            }
        }
        path.linkStarts.push_back(link);
    }
    path.status = partial || dtStatusDetail(status, DT_PARTIAL_RESULT) ? NavMeshPathStatus::PathPartial
                                                                       : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    if (!HasMesh()) return false;
    float extents[3] = {maxDistance, maxDistance, maxDistance};
    float nearest[3];
    dtPolyRef ref = 0;
    _state->query->findNearestPoly(&source.x, extents, &_state->filter, &ref, nearest);
    if (!ref) return false;
    Vector3 p(nearest[0], nearest[1], nearest[2]);
    float distance = glm::distance(p, source);
    // The search covers a box, whose corners lie further out than maxDistance: with 5, a point off
    // by 4 in x and 4 in z is in the box but about 5.66 away.
    if (distance > maxDistance) return false;
    hit = {p, distance, true};
    return true;
}

void NavMesh::Add(NavMeshAgent& agent) {
    // An agent listed twice would move twice in a frame.
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) _agents.push_back(&agent);
}

void NavMesh::Remove(NavMeshAgent& agent) {
    std::erase(_agents, &agent);
}

void NavMesh::AfterUpdate() {
    // Without agents a waiting bake is left for the first query.
    if (_agents.empty()) return;
    EnsureBaked();
    float dt = _world.GetClock().deltaTime;
    // A move runs no game code, so the list stays as it is during the pass and every agent on it is
    // alive. Going by index keeps the loop within the list should that ever change.
    for (size_t i = 0; i < _agents.size(); ++i) {
        NavMeshAgent* agent = _agents[i];
        if (agent->IsActiveAndEnabled()) agent->Move(dt);
    }
}

}  // namespace Engine
