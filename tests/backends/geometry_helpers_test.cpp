/*
 * Checks the vector, matrix, mesh and picking helpers against results worked out by hand. The
 * rotation cases judge a matrix by where it sends known directions, through turn() and
 * expect_near(), rather than by its elements. Many cases use degenerate input, such as opposite
 * directions, lines of no length or flat triangles, because there a helper needs a fallback. The
 * mesh and picking cases need a device and run on D3DFixture; the rest are plain arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "backends/geometry_helpers.h"
#include "d3d_fixture.h"
#include "platform/d3dx9_mesh.h"

namespace {

void expect_near(const D3DXVECTOR3& got, const D3DXVECTOR3& want, const char* what)
{
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

D3DXVECTOR3 turn(const D3DXMATRIX& m, D3DXVECTOR3 v)
{
  D3DXVECTOR3 out;
  // Transforming as a normal leaves out the translation row, so only the rotation is judged.
  D3DXVec3TransformNormal(&out, &v, &m);
  return out;
}

TEST(GeometryHelpers, RotationBetweenTurnsBothDirections)
{
  const D3DXVECTOR3 z(0, 0, 1), y(0, 1, 0), x(1, 0, 0);
  D3DXMATRIX m;
  // The first pair of directions is to be carried onto the second; here both are the same.
  MatrixRotationBetween(&m, &z, &y, &z, &y);
  expect_near(turn(m, x), x, "identity");
  // A half turn about the first fallback axis (1, 0, 0) also takes y to -y.
  const D3DXVECTOR3 back(0, 0, -1), down(0, -1, 0);
  MatrixRotationBetween(&m, &z, &y, &back, &down);
  expect_near(turn(m, z), back, "z to -z");
  expect_near(turn(m, y), down, "y follows");
  // Vertical f falls back to the axis (-1, 0, 0).
  MatrixRotationBetween(&m, &y, &z, &down, &back);
  expect_near(turn(m, y), down, "y to -y");
  expect_near(turn(m, z), back, "z to -z about x");
  // Any axis and roll.
  const D3DXVECTOR3 axis(0.6f, 0.0f, 0.8f), roll(0, 1, 0);
  // The axis has length 1 (0.36 + 0.64) and the roll is at right angles to it, so one rotation can
  // meet both exactly.
  MatrixRotationBetween(&m, &z, &y, &axis, &roll);
  expect_near(turn(m, z), axis, "axis");
  expect_near(turn(m, y), roll, "roll");
}

TEST(GeometryHelpers, AxisAngleBetweenTwoDirections)
{
  const float pi = 3.14159265f;
  const float r = 0.70710677f;
  struct row {
    const char* what;
    D3DXVECTOR3 a, b, axis;
    float angle;
  };
  // The axis comes back as the plain cross product, not normalised: in the obtuse row its length
  // is r, the sine of 135 degrees. The arcsine of r alone gives 45 degrees, hence pi minus it.
  // Equal directions have a zero cross product, so that row gets the fallback a x up with angle 0.
  const row rows[] = {
      {"a quarter turn", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, pi / 2},
      {"obtuse: pi minus the arcsine", {1, 0, 0}, {-r, r, 0}, {0, 0, r}, 3 * pi / 4},
      {"opposite: about a x up", {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, pi},
      {"equal: no turn", {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0},
      {"opposite and vertical: about a x z", {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, pi},
  };
  for (const row& c : rows) {
    D3DXVECTOR3 axis;
    // No row expects -1, so an angle left unwritten fails even where 0 is wanted.
    float angle = -1;
    AxisAngleBetween(c.a, c.b, &axis, &angle);
    expect_near(axis, c.axis, c.what);
    EXPECT_NEAR(angle, c.angle, 1e-5f) << c.what;
  }
}

TEST(GeometryHelpers, AQuadStandsAlongItsAxisAndTurnsItsFrontTowardTheFacing)
{
  const D3DXVECTOR3 up(0, 1, 0), front(0, 0, -1);
  D3DXMATRIX m;
  quad_axis_rotation(&m, D3DXVECTOR3(2, 0, 0), D3DXVECTOR3(0, 0, -5));
  expect_near(turn(m, up), D3DXVECTOR3(1, 0, 0), "up along the (normalised) axis");
  expect_near(turn(m, front), front, "front toward the facing");
  // Taking the part along up, 3, out of (0, 3, 1) leaves (0, 0, 1), opposite to front, so the quad
  // makes a half turn about its axis.
  quad_axis_rotation(&m, up, D3DXVECTOR3(0, 3, 1));
  expect_near(turn(m, up), up, "a half turn toward the back keeps the quad upright");
  expect_near(turn(m, front), D3DXVECTOR3(0, 0, 1), "the facing's part along the axis is dropped");
  // Nothing is left of this facing once its part along the axis is dropped. The checks therefore
  // ask only for unit length and a right angle to the axis, not for a particular direction.
  quad_axis_rotation(&m, up, up);
  const D3DXVECTOR3 f = turn(m, front);
  EXPECT_NEAR(D3DXVec3Length(&f), 1.0f, 1e-5f) << "a facing along the axis still gives a turn";
  EXPECT_NEAR(f.y, 0.0f, 1e-5f);
}

TEST(GeometryHelpers, OrthogonalUnitFallsBackToTheAxes)
{
  D3DXVECTOR3 out;
  const D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0), twice_x(2, 0, 0), twice_y(0, 2, 0), slant(1, 1, 0);
  // Here v has no part at right angles to n, so the result is a fixed axis: y when n is x, but z
  // when n is y itself.
  expect_near(*Vec3OrthogonalUnit(&out, &x, &twice_x), y, "v along n = x");
  expect_near(*Vec3OrthogonalUnit(&out, &y, &twice_y), D3DXVECTOR3(0, 0, 1), "v along n = y");
  expect_near(*Vec3OrthogonalUnit(&out, &x, &slant), y, "slanted");
}

TEST(GeometryHelpers, PointInTriangleOnTheGround)
{
  // In x and z the corners are (0, 0), (2, 0) and (0, 2); the 5 in c is height and must not
  // matter. (1.5, 1.5) falls outside because x + z is 3, beyond the slanted edge at 2.
  const D3DXVECTOR3 a(0, 0, 0), b(2, 0, 0), c(0, 5, 2), flat(4, 0, 0);
  struct Case {
    D3DXVECTOR3 p;
    int inside;
  } cases[] = {
      {{0.5f, 99, 0.5f}, 1},  // y plays no part
      {{1, 0, 0}, 1},         // on an edge
      {{0, 0, 0}, 1},         // a corner
      {{1.5f, 0, 1.5f}, 0},  {{-0.1f, 0, 0.5f}, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(PointInTriangleXZ(&k.p, &a, &b, &c), k.inside) << k.p.x << "," << k.p.z;
  const D3DXVECTOR3 p(1, 0, 0);
  // a, b and flat lie on one line, and p lies on it too, yet a triangle without area contains
  // nothing.
  EXPECT_EQ(PointInTriangleXZ(&p, &a, &b, &flat), 0);
}

TEST(GeometryHelpers, ClosestPointsOfCrossingParallelAndEmptyLines)
{
  D3DXVECTOR3 on1, on2;
  float s = -1, t = -1;
  const D3DXVECTOR3 p0(0, 0, 0), p1(2, 0, 0), q0(1, 1, -1), q1(1, 1, 1);
  EXPECT_EQ(ClosestPointsOfLines(&on1, &on2, &s, &t, &p0, &p1, &q0, &q1), 1);
  // s and t are fractions of the way from a line's first point to its second: x = 1 is half way
  // from 0 to 2.
  EXPECT_FLOAT_EQ(s, 0.5f);
  EXPECT_FLOAT_EQ(t, 0.5f);
  expect_near(on1, D3DXVECTOR3(1, 0, 0), "crossing, line 1");
  expect_near(on2, D3DXVECTOR3(1, 1, 0), "crossing, line 2");
  // Parallel: q0 projected onto line 1, written although the answer is 0.
  const D3DXVECTOR3 r0(1.5f, 1, 0), r1(3.5f, 1, 0);
  EXPECT_EQ(ClosestPointsOfLines(&on1, &on2, &s, &t, &p0, &p1, &r0, &r1), 0);
  EXPECT_FLOAT_EQ(s, 0.75f);
  expect_near(on1, D3DXVECTOR3(1.5f, 0, 0), "parallel, line 1");
  // A line of no length neither divides by zero nor moves.
  EXPECT_EQ(ClosestPointsOfLines(&on1, &on2, &s, &t, &p0, &p0, &r0, &r0), 0);
  EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(t, 0.0f);
  expect_near(on2, r0, "empty line 2");
}

class GeometryMeshTest : public D3DFixture {};

TEST_F(GeometryMeshTest, BoxesOfAllListedAndMovedVertices)
{
  ID3DXMesh* mesh = nullptr;
  // Position and normal make six floats per vertex, which the table below must match for the
  // memcpy to fit.
  ASSERT_EQ(D3DXCreateMeshFVF(1, 3, D3DXMESH_SYSTEMMEM, D3DFVF_XYZ | D3DFVF_NORMAL, dev(), &mesh), S_OK);
  void* v = nullptr;
  mesh->LockVertexBuffer(0, &v);
  const float vertices[3][6] = {{1, 2, 3, 0, 0, 0}, {-1, 5, 0, 0, 0, 0}, {4, -2, 1, 0, 0, 0}};
  std::memcpy(v, vertices, sizeof vertices);
  mesh->UnlockVertexBuffer();
  D3DXVECTOR3 lo, hi;
  ASSERT_EQ(MeshBoundingBox(mesh, &lo, &hi, nullptr), S_OK);
  expect_near(lo, D3DXVECTOR3(-1, -2, 0), "min");
  expect_near(hi, D3DXVECTOR3(4, 5, 3), "max");
  D3DXMATRIX quarter;
  D3DXMatrixRotationY(&quarter, 3.14159265f / 2);
  ASSERT_EQ(MeshBoundingBox(mesh, &lo, &hi, &quarter), S_OK);
  // The quarter turn takes (x, y, z) to (z, y, -x), so (4, -2, 1) becomes (1, -2, -4) and supplies
  // the -4.
  expect_near(lo, D3DXVECTOR3(0, -2, -4), "turned min");
  expect_near(hi, D3DXVECTOR3(3, 5, 1), "turned max");
  // Index 7 lies past the three vertices and is passed over. Vertex 1 is not listed, so its x of
  // -1 and y of 5 drop out of the box.
  ASSERT_EQ(IndexedBoundingBox(mesh, {0, 2, 7}, &lo, &hi), S_OK);
  expect_near(lo, D3DXVECTOR3(1, -2, 1), "listed min");
  expect_near(hi, D3DXVECTOR3(4, 2, 3), "listed max");
  mesh->Release();
}

TEST_F(GeometryMeshTest, PickRayRunsFromTheEyeThroughThePoint)
{
  D3DXVECTOR3 eye(0, 0, -5), at(0, 0, 0), up(0, 1, 0);
  D3DXMATRIX identity, view, projection;
  D3DXMatrixIdentity(&identity);
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&projection, 1.0f, 1280.0f / 720.0f, 0.1f, 100.0f);
  // ScreenToWorldRay is given no matrices, so these three must be set before it is called.
  D3D_SetTransform(D3DTS_WORLD, &identity);
  D3D_SetTransform(D3DTS_VIEW, &view);
  D3D_SetTransform(D3DTS_PROJECTION, &projection);
  D3DXVECTOR3 origin, direction;
  ASSERT_EQ(ScreenToWorldRay(&origin, &direction, 640, 360, nullptr), 1);
  expect_near(origin, eye, "origin");
  expect_near(direction, D3DXVECTOR3(0, 0, 1), "through the centre");
  // The right edge of a 200-wide rectangle is its +1 in device coordinates.
  const RECT r{50, 0, 250, 100};
  // The point counts from the rectangle's own corner: 200 of 200 across is +1 and 50 of 100 down
  // is 0, so the left edge at 50 is not subtracted.
  ScreenToWorldRay(&origin, &direction, 200, 50, &r);
  // The direction is scaled to z = 1, not to unit length, so x is 1 / _11, about 0.97.
  EXPECT_NEAR(direction.x, 1.0f / projection._11, 1e-5f);
  EXPECT_NEAR(direction.y, 0.0f, 1e-5f);
}

}  // namespace
