/*
 * Turns triangles into a Detour navigation mesh in two separate steps: BuildDetourMeshData cuts
 * the geometry into a block of bytes, and MeshFromData makes a live mesh from such a block. The
 * cut drops unusable triangles, fits a grid to the bounds of the rest, runs Recast's stages in
 * order, each working on the results of those before, and packs the polygons for Detour. A stage
 * that fails gives empty data, and empty data gives a null mesh, so callers have one case to test.
 */
#include "engine/navigation/NavMeshBuild.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/navigation/Navigation.h"

namespace engine {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// Recast's intermediate results, each freed with its own function.
struct RecastParts {
    rcHeightfield* heightfield = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polygons = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();

    // Runs on the early returns too, so a stage that fails midway leaks none of the earlier
    // results.
    ~RecastParts() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

constexpr unsigned short kWalkableFlag = 1;
// Recast keeps a column per cell and several arrays of that size: past this many cells a big
// level gets larger cells rather than a failed allocation.
constexpr double kMaxCells = 1 << 22;
// A triangle of less area (twice it, the cross product's length) is a line or a point.
constexpr float kLeastDoubleArea = 1e-12f;

bool Usable(const Vector3& a, const Vector3& b, const Vector3& c) {
    for (const Vector3& v : {a, b, c})
        for (int i = 0; i < 3; ++i)
            if (!(std::abs(v[i]) <= kFarthestNavPoint)) return false;  // NaN fails too
    // The range check above keeps this finite: with coordinates up to 1e7 the edges differ by at
    // most 2e7 and their products reach about 4e14, whose squares still fit a float.
    return glm::length(glm::cross(b - a, c - a)) > kLeastDoubleArea;
}

// The triangles Recast can rasterise: finite, within reach, with an area. A flat box (a
// scale of 0) or one scaled past any float gives none of them.
std::vector<int> UsableTriangles(const NavGeometry& geometry) {
    std::vector<int> kept;
    const std::vector<Vector3>& v = geometry.vertices;
    // An incomplete triple at the end is ignored. Indices are used unchecked, so they must lie
    // within the vertices; kept triples still index the full vertex list and need no renumbering.
    for (size_t i = 0; i + 2 < geometry.triangles.size(); i += 3) {
        const int* t = &geometry.triangles[i];
        if (Usable(v[static_cast<size_t>(t[0])], v[static_cast<size_t>(t[1])],
                   v[static_cast<size_t>(t[2])]))
            kept.insert(kept.end(), t, t + 3);
    }
    return kept;
}

// Cells as the settings ask, made larger where the level would need too many of them across
// or too many heights up; the grid is at least one cell each way.
rcConfig ConfigFor(const NavMeshSettings& s, const std::vector<float>& vertices,
                   const std::vector<int>& triangles) {
    rcConfig config{};
    // Needs at least one triangle. The bounds grow over the corners of kept triangles only, so a
    // NaN or distant vertex of a dropped one cannot stretch the grid.
    rcVcopy(config.bmin, &vertices[static_cast<size_t>(triangles[0]) * 3]);
    rcVcopy(config.bmax, config.bmin);
    for (int index : triangles) {
        rcVmin(config.bmin, &vertices[static_cast<size_t>(index) * 3]);
        rcVmax(config.bmax, &vertices[static_cast<size_t>(index) * 3]);
    }
    double across = static_cast<double>(config.bmax[0]) - config.bmin[0];
    double deep = static_cast<double>(config.bmax[2]) - config.bmin[2];
    double high = static_cast<double>(config.bmax[1]) - config.bmin[1];
    // Doubled below until the grid fits. A level 1000 by 1000 with cells of 0.3 would take 3333 *
    // 3333, about 11.1 million cells, which is over the 4,194,304 allowed; at 0.6 it takes 1667 *
    // 1667, about 2.8 million, so 0.6 is used.
    double cell = s.cellSize;
    // Rounded as Recast's own grid size is, but never to no cells.
    auto cells = [&cell](double length) { return std::max(1.0, std::floor(length / cell + 0.5)); };
    while (cells(across) * cells(deep) > kMaxCells) cell *= 2;
    config.cs = static_cast<float>(cell);
    config.ch = std::max(s.cellHeight, static_cast<float>(high / RC_SPAN_MAX_HEIGHT));
    config.width = static_cast<int>(cells(across));
    config.height = static_cast<int>(cells(deep));
    config.walkableSlopeAngle = s.agentMaxSlope;
    // Whole cells, rounded against the agent: headroom and radius up, climb down. With ch = 0.25 a
    // height of 1.9 becomes 8 cells and a climb of 0.4 becomes 1. These follow cs and ch because
    // those may have been enlarged above.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12 / config.cs);
    config.maxSimplificationError = 1.3f;
    // Both are counted in cells, so larger cells make them cover more ground: 64 cells are 4
    // square units at a cell size of 0.25, but 16 at 0.5.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = 6 * config.cs;
    config.detailSampleMaxError = config.ch;
    return config;
}

bool BuildPolygons(const std::vector<float>& vertices, const std::vector<int>& triangles,
                   const rcConfig& config, RecastParts& parts) {
    rcContext context(false);
    int vertexCount = static_cast<int>(vertices.size() / 3);
    int triangleCount = static_cast<int>(triangles.size() / 3);
    // Recast's marking only raises triangles within the slope limit and leaves the others alone,
    // so they must start as unwalkable. Steep ones are still rasterised and stand in the way as
    // obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    if (!rcCreateHeightfield(&context, *parts.heightfield, config.width, config.height, config.bmin,
                             config.bmax, config.cs, config.ch))
        return false;
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(), vertexCount,
                            triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, triangles.data(),
                              areas.data(), triangleCount, *parts.heightfield,
                              config.walkableClimb))
        return false;
    // The order matters: this filter makes low steps walkable again and would undo the ledge
    // filter if it ran after it. All three change the heightfield in place, so they come before it
    // is compacted.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.heightfield);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *parts.heightfield);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.heightfield);
    // The chain stops at the first stage that fails. Erosion comes before the regions so that the
    // polygons end an agent's radius away from walls and drops, and the agent's centre can follow
    // their edges.
    return rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb,
                                     *parts.heightfield, *parts.compact) &&
           rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact) &&
           rcBuildDistanceField(&context, *parts.compact) &&
           rcBuildRegions(&context, *parts.compact, 0, config.minRegionArea,
                          config.mergeRegionArea) &&
           rcBuildContours(&context, *parts.compact, config.maxSimplificationError,
                           config.maxEdgeLen, *parts.contours) &&
           rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.polygons) &&
           rcBuildPolyMeshDetail(&context, *parts.polygons, *parts.compact, config.detailSampleDist,
                                 config.detailSampleMaxError, *parts.detail);
}

}  // namespace

std::vector<unsigned char> BuildDetourMeshData(const NavGeometry& geometry,
                                               const NavMeshSettings& settings) {
    std::vector<int> triangles = UsableTriangles(geometry);
    if (triangles.empty()) return {};
    std::vector<float> vertices;
    for (const Vector3& v : geometry.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    rcConfig config = ConfigFor(settings, vertices, triangles);
    RecastParts parts;
    // Recast can succeed and still find no polygon, when nothing is walkable.
    if (!BuildPolygons(vertices, triangles, config, parts) || parts.polygons->npolys == 0)
        return {};
    rcPolyMesh& polygons = *parts.polygons;
    // Detour's default filter passes only polygons with at least one flag set, so a polygon left
    // at 0 is neither found nor crossed.
    for (int i = 0; i < polygons.npolys; ++i)
        polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // World units here, unlike the sizes of the same names in rcConfig, which are in cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    // Detour's own allocation is copied and released at once, so the result is an ordinary vector
    // that can be kept and reused.
    std::vector<unsigned char> copy(data, data + size);
    dtFree(data);
    return copy;
}

NavMeshPointer MeshFromData(const std::vector<unsigned char>& data) {
    if (data.empty()) return nullptr;
    // DT_TILE_FREE_DATA makes the mesh release this block with dtFree, so it has to come from
    // dtAlloc and cannot be the caller's vector. The caller's bytes stay as they were, ready for
    // another mesh.
    auto* own = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    std::copy(data.begin(), data.end(), own);
    NavMeshPointer mesh(dtAllocNavMesh());
    if (dtStatusFailed(mesh->init(own, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        // A mesh that failed to start has not taken the block over.
        dtFree(own);
        return nullptr;
    }
    return mesh;
}

}  // namespace engine
