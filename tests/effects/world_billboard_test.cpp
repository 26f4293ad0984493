// Triangles and world quads drawn through their vertex managers on the
// offscreen device (camera at z = -10: one world unit near the origin is
// about 87 pixels).
#include <gtest/gtest.h>

#include <numbers>

#include "billboard_fixture.h"
#include "effects/triangle_billboard.h"
#include "effects/world_quad.h"

using tobiro::effects::billboard_vertex_t;
using tobiro::effects::BillboardParam;
using tobiro::effects::CEffectView;
using tobiro::effects::clear_all_effects;
using tobiro::effects::CPrimitive;
using tobiro::effects::CPRSprite;
using tobiro::effects::CTriangle;
using tobiro::effects::make_billboard_param;
using tobiro::effects::sprite_animation_t;
using tobiro::effects::update_all_effects;
using tobiro::effects::uv_rect_t;
using tobiro::effects::vertex_mgr_add;

namespace {

// Half of pi radians, a quarter turn: as a roll about the vertical axis it leaves a quad in the XY
// plane edge on to the camera.
constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;
constexpr uint32_t kRed = 0xFFFF0000u, kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

BillboardParam at(const D3DXVECTOR3& p, float w = 1.0f, float h = 1.0f, uint32_t argb = kWhite)
{
  BillboardParam param;
  make_billboard_param(param, p, w, h, argb, uv_rect_t{}, 0.0f);
  return param;
}

// A red triangle, apex up, base one unit below the position.
CTriangle* red_triangle(const D3DXVECTOR3& p)
{
  auto* t = new CTriangle(10.0, at(p), 0);
  t->corners[0] = {-1, -1, 0};
  t->corners[1] = {1, -1, 0};
  t->corners[2] = {0, 1, 0};
  for (uint32_t& c : t->corner_colour) c = kRed;
  return t;
}

using WorldBillboardTest = BillboardTest;

// At the centre's height the triangle is one unit wide, about 43 pixels to each side, so 61 pixels
// to the right is background. Turned onto +x it still reaches 0.15 units to either side of the
// axis at x = 0.7, so the same pixel becomes red, and the point 0.7 above the centre falls
// outside.
TEST_F(WorldBillboardTest, ATriangleShowsItsCornersAndTurnsItsUpOntoTheAxis)
{
  vertex_mgr_add(red_triangle({0, 0, 0}));
  put(0, {3, 0, 0});
  EXPECT_EQ(frame(0), 1u) << "a triangle writes four vertices, so a quad after it stays in the batch";
  EXPECT_EQ(pixel(640, 360), kRed);
  EXPECT_EQ(pixel(640 + 61, 360), kBlack) << "(0.7, 0) lies right of the upright triangle";
  EXPECT_EQ(pixel(640 + 261, 360), kWhite) << "the quad after it";
  clear_all_effects();
  // The next part expects black around the triangle, so the pixels and depth of the first frame
  // must go.
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);

  CTriangle* turned = red_triangle({0, 0, 0});
  turned->orient = true;
  turned->axis = {1, 0, 0};
  vertex_mgr_add(turned);
  frame(0);
  EXPECT_EQ(pixel(640 + 61, 360), kRed) << "the apex now points along +x";
  EXPECT_EQ(pixel(640, 360 - 61), kBlack);
}

TEST_F(WorldBillboardTest, TriangleCornersScaleTheirAlphaAndAnyCornerBehindTheCameraHidesIt)
{
  // No frame() runs here, so the view is begun by hand before BuildVertices is called.
  CEffectView::Begin();
  CTriangle* t = red_triangle({0, 0, 0});
  t->current.colour = 0x80FFFFFFu;
  t->corner_colour[1] = 0x80FF0000u;
  t->corner_uv[2] = {0.5f, 0.25f};
  billboard_vertex_t v[4];
  ASSERT_EQ(t->BuildVertices(v), 4);
  EXPECT_EQ(v[0].colour, 0x80FF0000u) << "255 x 128 / 255";
  EXPECT_EQ(v[1].colour, 0x40FF0000u) << "128 x 128 / 255, truncated";
  EXPECT_EQ(v[2].u, 0.5f);
  EXPECT_EQ(v[2].v, 0.25f);
  // With two vertices in one place, the other half of the quad has no area and only the triangle
  // shows.
  EXPECT_EQ(v[3].x, v[2].x) << "the third corner again";

  // The camera stands at z = -10, so z = -20 lies behind it. The whole triangle is dropped,
  // although the other two corners are in front.
  t->corners[0] = {0, 0, -20};
  EXPECT_EQ(t->BuildVertices(v), 0);
  delete t;
}

TEST_F(WorldBillboardTest, AWorldQuadTurnsByItsFlagsAndFacesTheCameraAlongItsAxis)
{
  struct probe {
    int dx, dy;  // pixels from the centre
    uint32_t want;
  };
  struct row {
    const char* what;
    // w and h reach to each side of the centre: a w of 1 covers about 87 pixels left and right, so
    // 40 is inside and 100 outside. The streak's h of 2 reaches about 174 pixels along x, which
    // takes in 130, while its w of 0.2 is some 17 pixels and leaves out 43.
    float w, h, anchor_y, roll;
    D3DXVECTOR3 axis;
    bool face_camera;
    probe a, b;
  };
  const row rows[] = {
      {"plain: in the XY plane", 1, 1, 0, 0, {0, 1, 0}, false, {40, 0, kWhite}, {0, -100, kBlack}},
      {"anchor 1: the position on the lower edge", 1, 1, 1, 0, {0, 1, 0}, false, {0, -43, kWhite}, {0, 43, kBlack}},
      {"a roll about a vertical axis: edge on", 1, 1, 0, kQuarter, {0, 1, 0}, false, {40, 0, kBlack}, {-40, 0, kBlack}},
      {"facing the camera undoes the roll", 1, 1, 0, kQuarter, {0, 1, 0}, true, {40, 0, kWhite}, {-40, 0, kWhite}},
      {"a streak along x", 0.2f, 2, 0, 0, {1, 0, 0}, true, {130, 0, kWhite}, {0, -43, kBlack}},
  };
  for (const row& r : rows) {
    BillboardParam param = at({0, 0, 0}, r.w, r.h);
    param.anchor_y = r.anchor_y;
    param.roll = r.roll;
    auto* quad = new CPrimitive(10.0, param, 0, r.axis, false);
    quad->face_camera = r.face_camera;
    vertex_mgr_add(quad);
    frame(0);
    for (const probe& p : {r.a, r.b}) EXPECT_EQ(pixel(640 + p.dx, 360 + p.dy), p.want) << r.what;
    clear_all_effects();
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  }

  vertex_mgr_add(new CPrimitive(10.0, at({0, 0, 0}), 0, {0, 1, 0}, false));
  put(0, {0, 0, 0});
  // The quad from put joined the batch of a CTriangle in the first test, yet it cannot join that
  // of a CPrimitive.
  EXPECT_EQ(frame(0), 2u) << "screen and world quads differ in vertex format";
}

TEST_F(WorldBillboardTest, AWorldSpriteShowsItsFrames)
{
  sprite_animation_t animation;
  animation.duration = 1.0;
  animation.frame_width = 0.25f;
  animation.columns = 4;
  animation.frame_count = 4;
  auto* sprite = new CPRSprite(10.0, at({0, 0, 0}), 0, {0, 1, 0}, false, animation);
  vertex_mgr_add(sprite);
  update_all_effects(0.0);
  EXPECT_EQ(sprite->current.uv.left, 0.0f);
  // With a duration of 1.0 this gives s = 0.3, which falls in frame 1: left is 1 x 0.25 and right
  // is 2 x 0.25.
  update_all_effects(0.3);
  EXPECT_EQ(sprite->current.uv.left, 0.25f) << "frame 1 from s = 0.2";
  EXPECT_EQ(sprite->current.uv.right, 0.5f);
}

}  // namespace
