// Quaternions, the composed transformation and the array and 2D transforms,
// against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "platform/d3dx9_math.h"

namespace {

// A quarter turn in radians. It carries each axis exactly onto another, so the expected vectors
// can be written down by hand.
constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;

// An absolute tolerance is used because a rotated component that should be 0 comes out as a tiny
// rounding error, which a comparison relative to the value would reject.
void expect_near(const D3DXVECTOR3& got, const D3DXVECTOR3& want, const char* what)
{
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// Applies the quaternion by way of its matrix, so tests check where a point goes rather than the
// four components. A quaternion and its negation stand for the same rotation and give the same
// result here.
D3DXVECTOR3 turned(const D3DXQUATERNION& q, const D3DXVECTOR3& v)
{
  D3DXMATRIX m;
  D3DXMatrixRotationQuaternion(&m, &q);
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &v, &m);
  return out;
}

TEST(D3DXMathTest, QuaternionsFromAnAxisAndFromYawPitchRoll)
{
  D3DXQUATERNION q;
  // The length of 2 is deliberate: the expected z is sin(45°) = 0.7071, while an axis used as it
  // stands would give 1.4142.
  const D3DXVECTOR3 long_z(0, 0, 2);
  D3DXQuaternionRotationAxis(&q, &long_z, kQuarter);
  EXPECT_FLOAT_EQ(q.x, 0.0f);
  EXPECT_FLOAT_EQ(q.z, 0.70710677f) << "the axis is normalised";
  EXPECT_FLOAT_EQ(q.w, 0.70710677f);

  D3DXQuaternionRotationYawPitchRoll(&q, kQuarter, 0, 0);
  expect_near(turned(q, {1, 0, 0}), {0, 0, -1}, "yaw turns x onto -z, as RotationY does");
  D3DXQuaternionRotationYawPitchRoll(&q, 0, kQuarter, 0);
  expect_near(turned(q, {0, 0, 1}), {0, -1, 0}, "pitch turns z onto -y");
  D3DXQuaternionRotationYawPitchRoll(&q, 0, 0, kQuarter);
  expect_near(turned(q, {1, 0, 0}), {0, 1, 0}, "roll turns x onto y");

  // All three: roll first, then pitch, then yaw.
  D3DXQuaternionRotationYawPitchRoll(&q, kQuarter, kQuarter, kQuarter);
  // This pins the order. Taken in reverse, yaw would send x to -z, pitch would send that to y, and
  // roll would end at -x.
  expect_near(turned(q, {1, 0, 0}), {1, 0, 0}, "x -> y -> z -> x");
  expect_near(turned(q, {0, 0, 1}), {0, -1, 0}, "z stays, -> -y, stays");
}

TEST(D3DXMathTest, AProductAppliesItsLeftRotationFirst)
{
  D3DXQUATERNION yaw, pitch, both;
  D3DXQuaternionRotationYawPitchRoll(&yaw, kQuarter, 0, 0);
  D3DXQuaternionRotationYawPitchRoll(&pitch, 0, kQuarter, 0);
  // Both orders are tried with the same two rotations, since a single product could not show that
  // swapping the operands changes which one acts first.
  D3DXQuaternionMultiply(&both, &yaw, &pitch);
  expect_near(turned(both, {1, 0, 0}), {0, 1, 0}, "x -> -z (yaw) -> y (pitch)");
  D3DXQuaternionMultiply(&both, &pitch, &yaw);
  expect_near(turned(both, {1, 0, 0}), {0, 0, -1}, "pitch leaves x; then yaw");
}

TEST(D3DXMathTest, TransformationScalesTurnsAndMovesAboutItsCentres)
{
  // One case for D3DXMatrixTransformation, which scales about the scaling centre along the turned
  // axes, then rotates about the rotation centre, then translates. Each later row isolates one of
  // those parts.
  struct row {
    const char* what;
    D3DXVECTOR3 scaling_centre;
    bool turn_scaling;  // the scaling axes turned a quarter about z
    D3DXVECTOR3 scaling;
    D3DXVECTOR3 rotation_centre;
    bool rotate;  // a quarter about y
    D3DXVECTOR3 translation, point, want;
  };
  // First row: (1, 1, 1) scales to (2, 3, 4), the quarter about y makes it (4, 3, -2), and the
  // move gives (14, 23, 28). Second: x is 1 from the centre, doubled to 2, so 3. Third: the offset
  // (1, 0, 0) turns to (0, 0, -1) about x = 1. Fourth: the doubled x axis now points along y.
  const row rows[] = {
      {"scale, turn, move", {}, false, {2, 3, 4}, {}, true, {10, 20, 30}, {1, 1, 1}, {14, 23, 28}},
      {"scaling about its centre", {1, 0, 0}, false, {2, 1, 1}, {}, false, {}, {2, 0, 0}, {3, 0, 0}},
      {"turning about its centre", {}, false, {1, 1, 1}, {1, 0, 0}, true, {}, {2, 0, 0}, {1, 0, -1}},
      {"scaling along turned axes", {}, true, {2, 1, 1}, {}, false, {}, {0, 1, 0}, {0, 2, 0}},
  };
  D3DXQUATERNION about_y, about_z;
  D3DXQuaternionRotationYawPitchRoll(&about_y, kQuarter, 0, 0);
  D3DXQuaternionRotationYawPitchRoll(&about_z, 0, 0, kQuarter);
  for (const row& r : rows) {
    D3DXMATRIX m;
    // A null quaternion stands for no rotation, so rows without a turn also exercise the optional
    // arguments.
    D3DXMatrixTransformation(&m, &r.scaling_centre, r.turn_scaling ? &about_z : nullptr, &r.scaling, &r.rotation_centre,
                             r.rotate ? &about_y : nullptr, &r.translation);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &r.point, &m);
    expect_near(out, r.want, r.what);
  }
  D3DXMATRIX m, identity;
  D3DXMatrixTransformation(&m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  D3DXMatrixIdentity(&identity);
  // Compared exactly, as nothing is computed that should round; i / 4 is the row and i % 4 the
  // column.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i / 4][i % 4], identity.m[i / 4][i % 4]) << "no arguments: identity";
}

TEST(D3DXMathTest, ArrayAndTwoDimensionalTransforms)
{
  D3DXMATRIX m;
  D3DXMatrixScaling(&m, 2, 2, 2);
  m._41 = 3;
  m._42 = 4;
  // Points are row vectors, so _14 feeds x into w. That makes w differ between points and shows
  // whether a function divides by it.
  m._14 = 1;  // w = x + 1
  struct padded {
    D3DXVECTOR3 v;
    float pad;
  };
  // The pad tests the input stride. Read as packed vectors, the second element would start at -1
  // and give x = 1 instead of 3.
  const padded in[2] = {{{1, 1, 1}, -1}, {{0, 2, 0}, -1}};
  D3DXVECTOR4 out[2];
  D3DXVec3TransformArray(out, sizeof(D3DXVECTOR4), &in[0].v, sizeof(padded), &m, 2);
  EXPECT_FLOAT_EQ(out[0].x, 5);
  EXPECT_FLOAT_EQ(out[0].y, 6);
  EXPECT_FLOAT_EQ(out[0].z, 2);
  EXPECT_FLOAT_EQ(out[0].w, 2) << "no division by w";
  EXPECT_FLOAT_EQ(out[1].x, 3);
  EXPECT_FLOAT_EQ(out[1].y, 8);
  EXPECT_FLOAT_EQ(out[1].w, 1);

  D3DXVECTOR2 uv{1, 1};
  // Input and output are the same vector, so the function must finish reading x before it
  // overwrites it. The result is (5, 6) / 2.
  D3DXVec2TransformCoord(&uv, &uv, &m);
  EXPECT_FLOAT_EQ(uv.x, 2.5f) << "(2 + 3) / w, w = 1 + 1";
  EXPECT_FLOAT_EQ(uv.y, 3.0f);
}

TEST(D3DXMathTest, YawPitchRollMatrixMatchesItsQuaternion)
{
  // Angles are in yaw, pitch, roll order. The first three rows turn one axis alone, so a mismatch
  // there names the angle; the last mixes all three with different signs.
  const float angles[][3] = {{kQuarter, 0, 0}, {0, kQuarter, 0}, {0, 0, kQuarter}, {0.3f, -1.1f, 2.5f}};
  // The three unit axes determine the rotation completely; the last probe adds a point with mixed
  // components.
  const D3DXVECTOR3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5f, -2, 3}};
  for (const auto& a : angles) {
    D3DXMATRIX m;
    D3DXQUATERNION q;
    D3DXMatrixRotationYawPitchRoll(&m, a[0], a[1], a[2]);
    D3DXQuaternionRotationYawPitchRoll(&q, a[0], a[1], a[2]);
    for (const D3DXVECTOR3& p : probes) {
      D3DXVECTOR3 got;
      D3DXVec3TransformCoord(&got, &p, &m);
      expect_near(got, turned(q, p), "roll, then pitch, then yaw");
    }
  }
}

TEST(D3DXMathTest, TransformCoordArrayDividesByWAndKeepsThePadding)
{
  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, 1, 2, 3);
  m._14 = 1;  // w = x + 1
  struct vertex {
    D3DXVECTOR3 v;
    uint32_t colour;
  };
  vertex quad[2] = {{{1, 0, 0}, 0xAABBCCDD}, {{0, 0, 0}, 0x11223344}};
  // Works in place with a stride of 16 bytes. The colour lies in the gap between vectors, so
  // writing a fourth component would destroy it.
  D3DXVec3TransformCoordArray(&quad[0].v, sizeof(vertex), &quad[0].v, sizeof(vertex), &m, 2);
  expect_near(quad[0].v, {1.0f, 1.0f, 1.5f}, "(2, 2, 3) / 2");
  expect_near(quad[1].v, {1.0f, 2.0f, 3.0f}, "w = 1");
  EXPECT_EQ(quad[0].colour, 0xAABBCCDDu);
  EXPECT_EQ(quad[1].colour, 0x11223344u);
}

// Unprojection inverts the projection through a camera with an offset
// viewport and a depth range, keeps each element's padding, and gives NaN
// for a product that has no inverse.
TEST(D3DXMathTest, UnprojectArrayInvertsTheProjection)
{
  // The offset and the 0.25 to 0.75 depth range make every viewport term matter; with a zero
  // offset and a 0 to 1 range, a forgotten term would go unnoticed.
  const D3DVIEWPORT9 viewport{40, 20, 640, 360, 0.25f, 0.75f};
  D3DXMATRIX view, projection, world;
  const D3DXVECTOR3 eye(3, 12, -20), at(0, 0, 0), up(0, 1, 0);
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&projection, 0.8f, 16.0f / 9.0f, 1.0f, 500.0f);
  D3DXMatrixTranslation(&world, 1, 0, 2);
  struct vertex {
    D3DXVECTOR3 v;
    uint32_t colour;
  };
  vertex points[2] = {{{0, 0, 0}, 0xAABBCCDD}, {{-4, 2.5f, 7}, 0x11223344}};
  vertex screen[2];
  for (int i = 0; i < 2; ++i) {
    D3DXVec3Project(&screen[i].v, &points[i].v, &viewport, &projection, &view, &world);
    screen[i].colour = points[i].colour;
  }
  // Overwrites the projected points with the unprojected ones, so the loop below compares them
  // with the originals.
  D3DXVec3UnprojectArray(&screen[0].v, sizeof(vertex), &screen[0].v, sizeof(vertex), &viewport, &projection, &view,
                         &world, 2);
  for (int i = 0; i < 2; ++i) {
    // The tolerance is wider than in expect_near because the round trip inverts a product of three
    // matrices in single precision.
    EXPECT_NEAR(screen[i].v.x, points[i].v.x, 1e-3f) << i;
    EXPECT_NEAR(screen[i].v.y, points[i].v.y, 1e-3f) << i;
    EXPECT_NEAR(screen[i].v.z, points[i].v.z, 1e-3f) << i;
    EXPECT_EQ(screen[i].colour, points[i].colour);
  }
  D3DXMATRIX flat;
  // Scaling y by 0 makes the determinant 0. Projection and view are null, so this matrix alone
  // decides the product.
  D3DXMatrixScaling(&flat, 1, 0, 1);
  D3DXVECTOR3 lost;
  D3DXVec3UnprojectArray(&lost, sizeof lost, &screen[0].v, sizeof(vertex), &viewport, nullptr, nullptr, &flat, 1);
  // NaN compares unequal even to itself, so an equality check could not express this.
  EXPECT_TRUE(std::isnan(lost.x));
}

TEST(D3DXMathTest, BoundingSphereIsTheMeanAndTheLargestDistance)
{
  // The mean is (6 / 3, 6 / 3) = (2, 2). The smallest enclosing sphere would have its centre at
  // (2, 2.67) and a radius of 3.33, so these points tell the two methods apart.
  const D3DXVECTOR3 points[] = {{0, 0, 0}, {4, 0, 0}, {2, 6, 0}};
  D3DXVECTOR3 centre;
  // Starts at a value no radius can have, so a call that leaves it unwritten fails the check.
  float radius = -1;
  ASSERT_EQ(D3DXComputeBoundingSphere(points, 3, sizeof(D3DXVECTOR3), &centre, &radius), 0);
  expect_near(centre, {2, 2, 0}, "mean");
  EXPECT_FLOAT_EQ(radius, 4.0f) << "(2, 6) is 4 from the mean";

  EXPECT_EQ(D3DXComputeBoundingSphere(points, 0, sizeof(D3DXVECTOR3), &centre, &radius), -1) << "no points";
  // One infinite coordinate makes the mean infinite as well, so the call has to report failure
  // rather than a sphere.
  const D3DXVECTOR3 broken[] = {{0, 0, 0}, {std::numeric_limits<float>::infinity(), 0, 0}};
  EXPECT_EQ(D3DXComputeBoundingSphere(broken, 2, sizeof(D3DXVECTOR3), &centre, &radius), -1) << "not finite";
  const D3DXVECTOR3 nan_point[] = {{std::numeric_limits<float>::quiet_NaN(), 0, 0}};
  EXPECT_EQ(D3DXComputeBoundingSphere(nan_point, 1, sizeof(D3DXVECTOR3), &centre, &radius), -1) << "NaN";
}

}  // namespace

TEST(D3DXMathTest, APlaneFromAPointAndItsNormalMeetsLinesBeyondTheirEnds)
{
  const D3DXVECTOR3 point(0.0f, 2.0f, 0.0f);
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3DXPLANE plane;
  ASSERT_EQ(D3DXPlaneFromPointNormal(&plane, &point, &up), &plane);
  EXPECT_EQ(plane.b, 1.0f);
  // d is minus the dot product of normal and point, -(1 * 2), which makes the plane y - 2 = 0.
  EXPECT_EQ(plane.d, -2.0f);

  // The segment stops short of the plane; the line goes on to it.
  const D3DXVECTOR3 a(1.0f, 10.0f, 3.0f);
  const D3DXVECTOR3 b(2.0f, 6.0f, 1.0f);
  D3DXVECTOR3 hit;
  // From a to b the step is (1, -4, -2). Going from y = 10 down to 2 takes two steps, giving (3,
  // 2, -1), one step beyond b.
  ASSERT_EQ(D3DXPlaneIntersectLine(&hit, &plane, &a, &b), &hit);
  EXPECT_FLOAT_EQ(hit.x, 3.0f);
  EXPECT_FLOAT_EQ(hit.y, 2.0f);
  EXPECT_FLOAT_EQ(hit.z, -1.0f);

  // Same y as a, so the line runs parallel to the plane and never meets it. The 7s are a marker
  // showing that hit is left untouched when null is returned.
  const D3DXVECTOR3 level(5.0f, 10.0f, 0.0f);
  hit = D3DXVECTOR3(7.0f, 7.0f, 7.0f);
  EXPECT_EQ(D3DXPlaneIntersectLine(&hit, &plane, &a, &level), nullptr);
  EXPECT_EQ(hit.x, 7.0f);
}
