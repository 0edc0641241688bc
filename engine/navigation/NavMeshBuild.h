#pragma once

#include <memory>

class dtNavMesh;

namespace engine {

struct NavGeometry;
struct NavMeshSettings;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPointer = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Recast's solo-mesh pipeline over the geometry: rasterise, keep what an agent can stand on
// and reach, cut it into polygons, hand them to Detour. Null when nothing is walkable.
NavMeshPointer BuildDetourMesh(const NavGeometry& geometry, const NavMeshSettings& settings);

}  // namespace engine
