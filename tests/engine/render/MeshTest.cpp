/*
 * Checks the flat grid that a MeshFilter builds, and how its normals and version respond when the
 * vertices are replaced. Each test loads a scene with one grid and works on the mesh inside that
 * component, so the changes are made in place.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "support/ExpectNear.h"
#include "support/SceneFixture.h"

namespace {

using engine::Vector3;
using testing_support::ExpectNear;

class MeshTest : public testing_support::SceneFixture {
protected:
    engine::Mesh& Grid() {
        LoadScene({{"objects",
                    {{{"name", "Grid"},
                      {"components",
                       {{{"type", "MeshFilter"}, {"size", {4, 2}}, {"resolution", 3}}}}}}}});
        return Get<engine::MeshFilter>("/Grid").mesh();
    }
};

TEST_F(MeshTest, AGridLiesFlatInRowsOfRisingXAndFacesUp) {
    engine::Mesh& mesh = Grid();
    // Three points a side make 9 vertices: x runs -2, 0, 2 and z runs -1, 0, 1.
    ASSERT_EQ(mesh.vertices().size(), 9u);
    ExpectNear(mesh.vertices()[0], {-2, 0, -1});
    ExpectNear(mesh.vertices()[1], {0, 0, -1});
    ExpectNear(mesh.vertices()[8], {2, 0, 1});
    // Two by two cells, each of two triangles with three indices: 24.
    EXPECT_EQ(mesh.triangles().size(), 4u * 6u);
    for (const Vector3& n : mesh.normals()) ExpectNear(n, {0, 1, 0});
}

TEST_F(MeshTest, RecalculatedNormalsFollowTheSurfaceAndEachChangeBumpsTheVersion) {
    engine::Mesh& mesh = Grid();
    std::vector<Vector3> vertices = mesh.vertices();
    for (Vector3& v : vertices) v.y = v.x;  // a slope rising along x
    unsigned long long before = mesh.version();
    mesh.SetVertices(vertices);
    EXPECT_GT(mesh.version(), before);
    ExpectNear(mesh.normals()[4], {0, 1, 0});  // kept until recalculated
    mesh.RecalculateNormals();
    // The slope y = x has the normal (-1, 1, 0), scaled by about 0.707 to length one.
    float half = std::sqrt(0.5f);
    for (const Vector3& n : mesh.normals()) ExpectNear(n, {-half, half, 0});
}

}  // namespace
