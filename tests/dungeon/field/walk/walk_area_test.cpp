/*
 * Builds small walk areas from meshes in memory or from model files written on the spot, then
 * reads back the derived corners, normals and neighbours. Failures are checked twice, by the
 * result code and by the line logged to stderr, which is captured around each build. The areas
 * share one current-area pointer, so tests release what they create, and some check which area is
 * current afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "dungeon/field/walk/walk_area.h"
#include "foundation/log.h"
#include "support/temp_folder.h"
#include "walk_meshes.h"

namespace {

// An ASSERT inside run leaves only the lambda, so the capture is still ended here. Captures cannot
// be nested.
std::string captured(const std::function<void()>& run)
{
  ::testing::internal::CaptureStderr();
  run();
  return ::testing::internal::GetCapturedStderr();
}

TEST(WalkArea, OneClockwiseTriangleIsOneClosedOutlineOfConvexCorners)
{
  const WalkMesh mesh = fan_mesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  std::string log;
  // The area is built and released within the capture, so warnings from both would be seen.
  log = captured([&] {
    held_area area(mesh);
    ASSERT_EQ(area.result, S_OK);
    for (const PointInfo& p : area.c->points) EXPECT_GT(p.corner, 0.0f);
    EXPECT_TRUE(IsWalkable(*area.c, 0));
    // Edge 0 runs along x = 0; the face lies on its +x side.
    EXPECT_FLOAT_EQ(area.c->faceInfo[0].edgeNormal[0].x, 1.0f);
    // Angle 0 is the direction of +x, the same as the normal of edge 0.
    EXPECT_FLOAT_EQ(area.c->points[0].outAngle, 0.0f);
  });
  EXPECT_EQ(log.find("warning"), std::string::npos) << log;
}

TEST(WalkArea, SquareWithHoleGivesTwoOutlinesWithReflexHoleCorners)
{
  // 3 × 3 cells of 4 units without the middle one: the hole spans 4..8.
  const WalkMesh mesh = grid_mesh(3, 4.0f, [](int i, int j) { return i == 1 && j == 1; });
  std::string log;
  log = captured([&] {
    held_area area(mesh);
    ASSERT_EQ(area.result, S_OK);
    // Vertices are stored row by row, four to a row for three cells: (1, 1) is 1 * 4 + 1 = 5, the
    // point used below.
    const auto corner_at = [&](int i, int j) { return area.c->points[size_t(j * 4 + i)].corner; };
    for (const auto& [i, j] : {std::pair{0, 0}, {3, 0}, {0, 3}, {3, 3}}) EXPECT_GT(corner_at(i, j), 0.5f);
    for (const auto& [i, j] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) EXPECT_LT(corner_at(i, j), -0.5f);
    // Straight boundary points are neither.
    EXPECT_NEAR(corner_at(1, 0), 0.0f, 1e-6f);
    // The hole's corner at (4, 4) turns between the walls' inward normals:
    // -x (180°) and -z (270°).
    const PointInfo& hole = area.c->points[5];
    // Smaller and larger angle are compared, so the test does not fix which of the two walls comes
    // first.
    EXPECT_NEAR(std::min(hole.inAngle, hole.outAngle), 3.14159265f, 1e-5f);
    EXPECT_NEAR(std::max(hole.inAngle, hole.outAngle), 4.71238898f, 1e-5f);
  });
  EXPECT_EQ(log.find("warning"), std::string::npos) << log;
}

TEST(WalkArea, DownwardFacesAreNotWalkableVerticalOnesAre)
{
  WalkMesh mesh;
  // The first triangle runs counter-clockwise seen from above, so its normal points down. The
  // second stands upright in the plane z = 5; its normal has no Y part, and that still counts as
  // walkable.
  mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 1, 5}, {1, 0, 5}};
  mesh.indices = {0, 1, 2, 3, 4, 5};
  mesh.materials.push_back({});
  held_area area(mesh);
  ASSERT_EQ(area.result, S_OK);
  EXPECT_LT(area.c->faceInfo[0].normal.y, 0.0f);
  EXPECT_FALSE(IsWalkable(*area.c, 0));
  EXPECT_TRUE(IsWalkable(*area.c, 1));
}

TEST(WalkArea, BadMeshesFailWithTheirLogLine)
{
  struct Case {
    const char* what;
    WalkMesh mesh;
    const char* line;
  };
  WalkMesh no_materials = fan_mesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  no_materials.materials.clear();
  WalkMesh bad_index = fan_mesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  // The mesh has vertices 0 to 2, so 3 is the first index out of range.
  bad_index.indices[2] = 3;
  WalkMesh too_many = fan_mesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  // 65536 is one more than 16 bits can count. The faces still use only the first three vertices,
  // so the number alone is refused.
  too_many.positions.resize(65536);
  WalkMesh empty;
  // The material is there so that the missing faces are what fails, not the material check.
  empty.materials.push_back({});
  const Case cases[] = {
      {"no materials", no_materials, "Collision: CreateFaceInfo: : error."},
      {"index beyond the vertices", bad_index, "Collision: SetCollisionFromMesh: : index beyond the vertices."},
      {"too many vertices", too_many, "Collision: SetCollisionFromMesh: : too many vertices"},
      {"no faces", empty, "Collision: SetCollisionFromMesh: : invalid mesh-data."},
  };
  for (const Case& c : cases) {
    // Starts as a success, so that E_FAIL can only come from the build.
    HRESULT hr = S_OK;
    const std::string log = captured([&] {
      held_area area(c.mesh);
      hr = area.result;
    });
    EXPECT_EQ(hr, E_FAIL) << c.what;
    EXPECT_NE(log.find(c.line), std::string::npos) << c.what << ": " << log;
  }
}

TEST(WalkArea, ReleasingTheCurrentAreaMakesTheFirstRemainingOneCurrent)
{
  Collision* a = Collision_Create();
  Collision* b = Collision_Create();
  Collision* c = Collision_Create();
  SetCurrentCollision(c);
  // With a second reference the first release must not free the area or change which one is
  // current.
  Collision_AddRef(c);
  Collision_Release(c);
  EXPECT_EQ(CurrentCollision(), c);
  Collision_Release(c);
  // The successor is the one created first among those left: a, then b, then none.
  EXPECT_EQ(CurrentCollision(), a);
  Collision_Release(a);
  EXPECT_EQ(CurrentCollision(), b);
  Collision_Release(b);
  EXPECT_EQ(CurrentCollision(), nullptr);
}

// A unit square wound clockwise seen from above. The text stops before the mesh's closing brace,
// so each test can add a material list or close it at once.
const char kTriangleHead[] =
    "xof 0303txt 0032\n"
    "Mesh walk {\n 4;\n 0.0;0.0;0.0;,\n 0.0;0.0;1.0;,\n 1.0;0.0;1.0;,\n 1.0;0.0;0.0;;\n"
    " 1;\n 4;0,1,2,3;;\n";

TEST(WalkArea, LoadsAModelFileAndBecomesCurrent)
{
  temp_folder folder;
  const std::string path = (folder.path() / "walkwayB.x").string();
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is loaded.
  std::ofstream(path) << kTriangleHead
                      << " MeshMaterialList {\n 1;\n 1;\n 0;;\n"
                         "  Material {\n 1.0;1.0;1.0;1.0;;\n 0.0;\n 0.0;0.0;0.0;;\n 0.0;0.0;0.0;;\n }\n }\n}\n";
  const std::u16string wide(path.begin(), path.end());
  Collision* c = nullptr;
  ASSERT_EQ(Collision_Load(&c, wide.c_str()), S_OK);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(CurrentCollision(), c);
  EXPECT_EQ(c->faces.size(), 2u);  // the quad cut into two triangles
  // The third edge of face 0 is the cut through the quad, and face 1 lies across it.
  EXPECT_EQ(c->neighbours[0][2], 1u);
  EXPECT_EQ(c->name, wide);
  Collision_Release(c);
  EXPECT_EQ(CurrentCollision(), nullptr);
}

TEST(WalkArea, AFileWithoutMaterialsIsNoWalkArea)
{
  temp_folder folder;
  const std::string path = (folder.path() / "bare.x").string();
  std::ofstream(path) << kTriangleHead << "}\n";
  const std::u16string wide(path.begin(), path.end());
  // A non-null start value shows that a failed load sets the pointer to null itself. It is never
  // dereferenced.
  Collision* c = reinterpret_cast<Collision*>(1);
  HRESULT hr = S_OK;
  const std::string log = captured([&] { hr = Collision_Load(&c, wide.c_str()); });
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(c, nullptr);
  EXPECT_NE(log.find("Collision: CreateFaceInfo: : error."), std::string::npos) << log;
  // A failed load must not leave its half-built area behind as the current one.
  EXPECT_EQ(CurrentCollision(), nullptr);
  const std::string missing = captured([&] { hr = Collision_Load(&c, u"no/such/fieldwayB.x"); });
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_NE(missing.find("Collision: Collision_Load: : loading error. no/such/fieldwayB.x"), std::string::npos)
      << missing;
}

}  // namespace
