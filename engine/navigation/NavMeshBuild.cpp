#include "engine/navigation/NavMeshBuild.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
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

    ~RecastParts() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

constexpr unsigned short kWalkableFlag = 1;

rcConfig ConfigFor(const NavMeshSettings& s, const std::vector<float>& vertices) {
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(12 / s.cellSize);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = 6 * s.cellSize;
    config.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

bool BuildPolygons(const std::vector<float>& vertices, const NavGeometry& geometry,
                   const rcConfig& config, RecastParts& parts) {
    rcContext context(false);
    int vertexCount = static_cast<int>(geometry.vertices.size());
    int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    if (!rcCreateHeightfield(&context, *parts.heightfield, config.width, config.height, config.bmin,
                             config.bmax, config.cs, config.ch))
        return false;
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(), vertexCount,
                            geometry.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, geometry.triangles.data(),
                              areas.data(), triangleCount, *parts.heightfield,
                              config.walkableClimb))
        return false;
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.heightfield);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *parts.heightfield);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.heightfield);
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
    if (geometry.triangles.empty()) return {};
    std::vector<float> vertices;
    for (const Vector3& v : geometry.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    rcConfig config = ConfigFor(settings, vertices);
    RecastParts parts;
    if (!BuildPolygons(vertices, geometry, config, parts) || parts.polygons->npolys == 0) return {};
    rcPolyMesh& polygons = *parts.polygons;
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
    std::vector<unsigned char> copy(data, data + size);
    dtFree(data);
    return copy;
}

NavMeshPointer MeshFromData(const std::vector<unsigned char>& data) {
    if (data.empty()) return nullptr;
    auto* own = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    std::copy(data.begin(), data.end(), own);
    NavMeshPointer mesh(dtAllocNavMesh());
    if (dtStatusFailed(mesh->init(own, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(own);
        return nullptr;
    }
    return mesh;
}

}  // namespace engine
