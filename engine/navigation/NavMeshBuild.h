#pragma once

#include <memory>
#include <vector>

class dtNavMesh;

namespace engine {

struct NavGeometry;
struct NavMeshSettings;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPointer = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Recast's solo-mesh pipeline over the geometry: rasterise, keep what an agent can stand on
// and reach, cut it into polygons, and give Detour's data for them. Empty when nothing is
// walkable.
std::vector<unsigned char> BuildDetourMeshData(const NavGeometry& geometry,
                                               const NavMeshSettings& settings);
// A Detour mesh over its own copy of the data; null for empty data or data Detour refuses.
NavMeshPointer MeshFromData(const std::vector<unsigned char>& data);

}  // namespace engine
