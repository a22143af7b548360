/*
 * Bakes triangles into Detour tile data in one pass. Recast turns the geometry into a grid of
 * solid spans, strips what the agent cannot stand on, and traces the rest into polygons with a
 * height detail mesh. The off-mesh links are then laid out as parallel arrays, and Detour packs
 * polygons and links into one block of bytes. An empty result means either a failed step, which is
 * logged, or geometry with nothing walkable, which is not.
 */
#include "engine/navigation/internal/RecastBake.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Owns Recast's working objects, so that each return from Build frees them. The false turns off
// the context's logging and timers.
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

// Needs at least one vertex, because the address of the first is taken.
std::vector<unsigned char> RecastBake::Build(const BakeInput& input) {
    const NavMeshBuildSettings& s = input.settings;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Recast counts in cells. Height and radius round up and climb rounds down, so the mesh never
    // promises more than the agent can do. The defaults give height 2 / 0.1 = 20, climb 0.4 / 0.1
    // = 4 and radius 0.5 / 0.2 = 2.5, hence 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas in cells: at the default cell size of 0.2, isolated regions under 64 cells (2.56
    // square units) are dropped, and those under 400 (16 square units) are merged into neighbours
    // where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour takes no more than 6 vertices per polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    // Reads the vertices as one flat run of floats, which relies on Vector3 being three packed
    // floats.
    const float* verts = &input.vertices[0].x;
    int vertCount = static_cast<int>(input.vertices.size());
    int triCount = static_cast<int>(input.indices.size() / 3);
    const int* indices = input.indices.data();
    rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastParts r;
    // Zero is Recast's unwalkable area. Only triangles within the slope limit get marked below;
    // steeper ones are still rasterized and so still block the way.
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
        // This filter makes low obstacles such as kerbs walkable and must run before the ledge
        // filter, which may overrule it. All three must precede the compact heightfield, which is
        // built from their verdicts.
        rcFilterLowHangingWalkableObstacles(&r.context, cfg.walkableClimb, *r.solid);
        rcFilterLedgeSpans(&r.context, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
        rcFilterWalkableLowHeightSpans(&r.context, cfg.walkableHeight, *r.solid);
        // Each step reads what the one before it made, so the chain stops at the first failure.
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
    // Recast leaves the flags at zero, and Detour's default query filter passes over polygons
    // without a flag.
    for (int i = 0; i < r.polys->npolys; ++i) r.polys->flags[i] = WalkFlag;

    std::vector<float> linkVerts;
    std::vector<float> linkRadii;
    std::vector<unsigned char> linkDirs, linkAreas;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned int> linkIds;
    // The mesh stops an agent radius short of edges: link ends reach over that gap.
    float linkRadius = 2 * s.agentRadius + s.cellSize;
    for (const BakeInput::Link& link : input.links) {
        const Vector3 &a = link.start, &b = link.end;
        linkVerts.insert(linkVerts.end(), {a.x, a.y, a.z, b.x, b.y, b.z});
        // With the default settings the radius is 2 * 0.5 + 0.2 = 1.2. These lists run in
        // parallel, so each link must add to all of them.
        linkRadii.push_back(linkRadius);
        linkDirs.push_back(link.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
        linkAreas.push_back(RC_WALKABLE_AREA);
        linkFlags.push_back(WalkFlag);
        // The id is the link's index in `input.links`: the list's size before the push, so 0 for
        // the first.
        linkIds.push_back(static_cast<unsigned int>(linkIds.size()));
    }

    // Holds borrowed pointers only: the Recast parts and the link lists must stay alive and
    // unchanged until dtCreateNavMeshData has copied from them.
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
    // In world units here, not the cell counts in `cfg`.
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
        // Detour allocated the block, so it is copied out and given back through dtFree.
        result.assign(data, data + dataSize);
        dtFree(data);
    } else {
        Log::Error("navigation mesh: Detour could not take the baked mesh");
    }
    return result;
}

}  // namespace Engine
