// Quaternions, the composed transformation and the array and 2D transforms,
// against values worked out by hand.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/d3dx9_math.h"

namespace {

constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;

void expect_near(const D3DXVECTOR3& got, const D3DXVECTOR3& want, const char* what)
{
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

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
  expect_near(turned(q, {1, 0, 0}), {1, 0, 0}, "x -> y -> z -> x");
  expect_near(turned(q, {0, 0, 1}), {0, -1, 0}, "z stays, -> -y, stays");
}

TEST(D3DXMathTest, AProductAppliesItsLeftRotationFirst)
{
  D3DXQUATERNION yaw, pitch, both;
  D3DXQuaternionRotationYawPitchRoll(&yaw, kQuarter, 0, 0);
  D3DXQuaternionRotationYawPitchRoll(&pitch, 0, kQuarter, 0);
  D3DXQuaternionMultiply(&both, &yaw, &pitch);
  expect_near(turned(both, {1, 0, 0}), {0, 1, 0}, "x -> -z (yaw) -> y (pitch)");
  D3DXQuaternionMultiply(&both, &pitch, &yaw);
  expect_near(turned(both, {1, 0, 0}), {0, 0, -1}, "pitch leaves x; then yaw");
}

TEST(D3DXMathTest, TransformationScalesTurnsAndMovesAboutItsCentres)
{
  struct row {
    const char* what;
    D3DXVECTOR3 scaling_centre;
    bool turn_scaling;  // the scaling axes turned a quarter about z
    D3DXVECTOR3 scaling;
    D3DXVECTOR3 rotation_centre;
    bool rotate;  // a quarter about y
    D3DXVECTOR3 translation, point, want;
  };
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
    D3DXMatrixTransformation(&m, &r.scaling_centre, r.turn_scaling ? &about_z : nullptr, &r.scaling, &r.rotation_centre,
                             r.rotate ? &about_y : nullptr, &r.translation);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &r.point, &m);
    expect_near(out, r.want, r.what);
  }
  D3DXMATRIX m, identity;
  D3DXMatrixTransformation(&m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  D3DXMatrixIdentity(&identity);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i / 4][i % 4], identity.m[i / 4][i % 4]) << "no arguments: identity";
}

TEST(D3DXMathTest, ArrayAndTwoDimensionalTransforms)
{
  D3DXMATRIX m;
  D3DXMatrixScaling(&m, 2, 2, 2);
  m._41 = 3;
  m._42 = 4;
  m._14 = 1;  // w = x + 1
  struct padded {
    D3DXVECTOR3 v;
    float pad;
  };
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
  D3DXVec2TransformCoord(&uv, &uv, &m);
  EXPECT_FLOAT_EQ(uv.x, 2.5f) << "(2 + 3) / w, w = 1 + 1";
  EXPECT_FLOAT_EQ(uv.y, 3.0f);
}

}  // namespace
