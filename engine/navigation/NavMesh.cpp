#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/physics/Collider.h"

namespace Engine {

namespace {

constexpr unsigned short WalkFlag = 1;
constexpr int MaxPathPolys = 512;
// How far above and below a point the mesh is looked for, against the agent's size.
constexpr float SearchUp = 2;
// Levels come back to ground baked a few levels before; a kept mesh is a few kilobytes.
constexpr size_t KeptBakes = 4;

struct RecastParts {
    rcContext context{false};
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

}  // namespace

// A bake's input and the Detour data Recast made of it.
struct BakedMesh {
    // What a bake reads from the scenes: the static geometry, the links and the agent's size.
    struct Input {
        struct Link {
            Vector3 start, end;
            bool biDirectional;
            bool operator==(const Link&) const = default;
        };
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        std::vector<Link> links;
        NavMeshBuildSettings settings;
        bool operator==(const Input&) const = default;
    };
    Input input;
    std::vector<unsigned char> data;
};

namespace {

// The Detour data of a mesh baked with Recast; empty when nothing walkable came out.
std::vector<unsigned char> BuildMeshData(const BakedMesh::Input& input) {
    const NavMeshBuildSettings& s = input.settings;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    const float* verts = &input.vertices[0].x;
    int vertCount = static_cast<int>(input.vertices.size());
    int triCount = static_cast<int>(input.indices.size() / 3);
    const int* indices = input.indices.data();
    rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastParts r;
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), 0);
    bool built =
        rcCreateHeightfield(&r.context, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    if (built) {
        rcMarkWalkableTriangles(&r.context, cfg.walkableSlopeAngle, verts, vertCount, indices, triCount,
                                areas.data());
        built = rcRasterizeTriangles(&r.context, verts, vertCount, indices, areas.data(), triCount, *r.solid,
                                     cfg.walkableClimb);
    }
    if (built) {
        rcFilterLowHangingWalkableObstacles(&r.context, cfg.walkableClimb, *r.solid);
        rcFilterLedgeSpans(&r.context, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
        rcFilterWalkableLowHeightSpans(&r.context, cfg.walkableHeight, *r.solid);
        built = rcBuildCompactHeightfield(&r.context, cfg.walkableHeight, cfg.walkableClimb, *r.solid,
                                          *r.compact) &&
                rcErodeWalkableArea(&r.context, cfg.walkableRadius, *r.compact) &&
                rcBuildDistanceField(&r.context, *r.compact) &&
                rcBuildRegions(&r.context, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
                rcBuildContours(&r.context, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                *r.contours) &&
                rcBuildPolyMesh(&r.context, *r.contours, cfg.maxVertsPerPoly, *r.polys) &&
                rcBuildPolyMeshDetail(&r.context, *r.polys, *r.compact, cfg.detailSampleDist,
                                      cfg.detailSampleMaxError, *r.detail);
    }
    if (!built || r.polys->npolys == 0) {
        if (!built) Log::Error("navigation mesh: Recast could not build the mesh from the scene geometry");
        return {};
    }
    for (int i = 0; i < r.polys->npolys; ++i) r.polys->flags[i] = WalkFlag;

    std::vector<float> linkVerts;
    std::vector<float> linkRadii;
    std::vector<unsigned char> linkDirs, linkAreas;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned int> linkIds;
    // The mesh stops an agent radius short of edges: link ends reach over that gap.
    float linkRadius = 2 * s.agentRadius + s.cellSize;
    for (const BakedMesh::Input::Link& link : input.links) {
        const Vector3 &a = link.start, &b = link.end;
        linkVerts.insert(linkVerts.end(), {a.x, a.y, a.z, b.x, b.y, b.z});
        linkRadii.push_back(linkRadius);
        linkDirs.push_back(link.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
        linkAreas.push_back(RC_WALKABLE_AREA);
        linkFlags.push_back(WalkFlag);
        linkIds.push_back(static_cast<unsigned int>(linkIds.size()));
    }

    dtNavMeshCreateParams params{};
    params.verts = r.polys->verts;
    params.vertCount = r.polys->nverts;
    params.polys = r.polys->polys;
    params.polyAreas = r.polys->areas;
    params.polyFlags = r.polys->flags;
    params.polyCount = r.polys->npolys;
    params.nvp = r.polys->nvp;
    params.detailMeshes = r.detail->meshes;
    params.detailVerts = r.detail->verts;
    params.detailVertsCount = r.detail->nverts;
    params.detailTris = r.detail->tris;
    params.detailTriCount = r.detail->ntris;
    params.offMeshConVerts = linkVerts.data();
    params.offMeshConRad = linkRadii.data();
    params.offMeshConDir = linkDirs.data();
    params.offMeshConAreas = linkAreas.data();
    params.offMeshConFlags = linkFlags.data();
    params.offMeshConUserID = linkIds.data();
    params.offMeshConCount = static_cast<int>(linkIds.size());
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, r.polys->bmin);
    rcVcopy(params.bmax, r.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    std::vector<unsigned char> result;
    if (dtCreateNavMeshData(&params, &data, &dataSize)) {
        result.assign(data, data + dataSize);
        dtFree(data);
    } else {
        Log::Error("navigation mesh: Detour could not take the baked mesh");
    }
    return result;
}

}  // namespace

struct NavMeshState {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    float extents[3] = {1, SearchUp, 1};

    ~NavMeshState() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    dtPolyRef Nearest(const Vector3& p, float* nearest) const {
        dtPolyRef ref = 0;
        query->findNearestPoly(&p.x, extents, &filter, &ref, nearest);
        return ref;
    }
};

NavMesh::NavMesh(World& world) : _world(world) {}

NavMesh::~NavMesh() {
    for (NavMeshAgent* agent : _agents) agent->_navMesh = nullptr;
}

void NavMesh::SceneLoaded(Scene&) {
    _bakeRequested = true;
}

void NavMesh::EnsureBaked() {
    if (_bakeRequested) Bake();
}

bool NavMesh::HasMesh() {
    EnsureBaked();
    return _state != nullptr;
}

bool NavMesh::Bake() {
    _bakeRequested = false;
    _state.reset();
    _links.clear();

    BakedMesh::Input input;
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
    if (kept != _bakes.end()) {
        std::rotate(_bakes.begin(), kept, kept + 1);
    } else {
        std::vector<unsigned char> data = BuildMeshData(input);
        if (data.empty()) {
            for (NavMeshAgent* agent : _agents) agent->MeshChanged();
            return false;
        }
        if (_bakes.size() == KeptBakes) _bakes.pop_back();
        _bakes.insert(_bakes.begin(),
                      std::make_unique<BakedMesh>(BakedMesh{std::move(input), std::move(data)}));
    }
    for (OffMeshLink* link : links) _links.emplace_back(link);

    const std::vector<unsigned char>& baked = _bakes.front()->data;
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(baked.size()), DT_ALLOC_PERM));
    if (data) std::copy(baked.begin(), baked.end(), data);
    auto state = std::make_unique<NavMeshState>();
    state->mesh = dtAllocNavMesh();
    state->query = dtAllocNavMeshQuery();
    bool ready = data != nullptr;
    if (ready && dtStatusFailed(state->mesh->init(data, static_cast<int>(baked.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        ready = false;
    }
    ready = ready && !dtStatusFailed(state->query->init(state->mesh, 2048));
    if (!ready) {
        Log::Error("navigation mesh: Detour could not take the baked mesh");
        _links.clear();
    } else {
        state->filter.setIncludeFlags(WalkFlag);
        state->extents[0] = state->extents[2] = std::max(1.0f, 2 * _settings.agentRadius);
        _state = std::move(state);
    }
    for (NavMeshAgent* agent : _agents) agent->MeshChanged();
    return _state != nullptr;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    path.corners.clear();
    path.linkStarts.clear();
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
    if (distance > maxDistance) return false;
    hit = {p, distance, true};
    return true;
}

void NavMesh::Add(NavMeshAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) _agents.push_back(&agent);
}

void NavMesh::Remove(NavMeshAgent& agent) {
    std::erase(_agents, &agent);
}

void NavMesh::AfterUpdate() {
    if (_agents.empty()) return;
    EnsureBaked();
    float dt = _world.GetClock().deltaTime;
    // An agent's move may disable others; work from a snapshot.
    std::vector<Ref<NavMeshAgent>> agents(_agents.begin(), _agents.end());
    for (const Ref<NavMeshAgent>& agent : agents) {
        if (agent && agent->IsActiveAndEnabled()) agent->Move(dt);
    }
}

}  // namespace Engine
