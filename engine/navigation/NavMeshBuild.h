#pragma once

#include <memory>
#include <vector>

class dtNavMesh;

namespace engine {

struct NavGeometry;
struct NavMeshSettings;

// Past this distance from the origin a float cannot tell one cell of the mesh from the next:
// geometry out there is left out of the mesh, and points out there are off it.
inline constexpr float kFarthestNavPoint = 1e7f;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPointer = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Recast's solo-mesh pipeline over the geometry: rasterise, keep what an agent can stand on
// and reach, cut it into polygons, and give Detour's data for them. Empty when nothing is
// walkable. Triangles without an area or out of reach are skipped, and a level too large for
// the settings' cells is cut with larger ones.
std::vector<unsigned char> BuildDetourMeshData(const NavGeometry& geometry,
                                               const NavMeshSettings& settings);
// A Detour mesh over its own copy of the data; null for empty data or data Detour refuses.
NavMeshPointer MeshFromData(const std::vector<unsigned char>& data);

}  // namespace engine
