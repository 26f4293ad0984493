// Billboards drawn through their vertex managers on the offscreen device.
#include <gtest/gtest.h>

#include "billboard_fixture.h"
#include "effects/afterimage_billboard.h"
#include "effects/screen_plane.h"

using tobiro::effects::billboard_vertex_t;
using tobiro::effects::BillboardParam;
using tobiro::effects::C2DPlane;
using tobiro::effects::CBBAfter;
using tobiro::effects::CBBSprite;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffectView;
using tobiro::effects::clear_all_effects;
using tobiro::effects::effect_view;
using tobiro::effects::kTrackPosition;
using tobiro::effects::live_effect_count;
using tobiro::effects::make_billboard_param;
using tobiro::effects::sprite_animation_t;
using tobiro::effects::tween_bezier_arc;
using tobiro::effects::tween_float3_add;
using tobiro::effects::update_all_effects;
using tobiro::effects::uv_rect_t;
using tobiro::effects::vertex_mgr_add;
using tobiro::effects::vertex_mgr_table;

namespace {

// Puts billboards on the offscreen device and checks them from both ends: the draw calls and
// pixels a frame produces, and the fields an update leaves behind. Most tests go through the
// fixture, where put hands a new billboard to the manager of its kind and frame updates everything
// before drawing one layer. Fog is checked on vertices built directly, and sprite frames need no
// device at all. The managers sit in one shared table, so the fixture empties it around each test.
TEST_F(BillboardTest, AQuadAtTheLookAtPointCoversTheScreenCentre)
{
  put(0, {0, 0, 0});
  EXPECT_EQ(frame(0), 1u);
  EXPECT_EQ(pixel(640, 360), 0xFFFFFFFFu);
  // Half the field of view has a tangent of 0.414, so one unit at depth 10 spans 360 / 4.14, about
  // 87 pixels. The top edge lies near row 273, and row 100 shows the background.
  EXPECT_EQ(pixel(640, 100), 0xFF000000u) << "a quad of half size 1 at depth 10 is about 87 pixels high";
}

TEST_F(BillboardTest, BatchesSplitAtTheTwoHundredFiftySeventhQuadAndAtADepthTestChange)
{
  // A batch holds 256 quads, so 257 with the same state need a second draw call for the last one.
  for (int i = 0; i < 257; ++i) put(0, {0, 0, 0});
  EXPECT_EQ(frame(0), 2u);
  clear_all_effects();

  put(0, {0, 0, 0});
  // Only the middle quad changes state, yet the first and third are not joined: the draw follows
  // list order, giving runs of 1, 1 and 1.
  put(0, {0, 0, 0})->depth_test = 0;
  put(0, {0, 0, 0});
  EXPECT_EQ(frame(0), 3u);
}

TEST_F(BillboardTest, KindSixDrawsPremultiplied)
{
  // The fixture turns alpha blending off, so the pixel shows the vertex colour as it was written
  // and the multiplication can be read directly.
  put(6, {0, 0, 0}, 0x80FF0000u);
  frame(6);
  EXPECT_EQ(pixel(640, 360), 0xFF800000u) << "255 at alpha 128 becomes 128";
  clear_all_effects();
  put(8, {0, 0, 0}, 0x80FF0000u);
  frame(8);
  EXPECT_EQ(pixel(640, 360), 0xFFFF0000u) << "other kinds keep their colour";
}

TEST_F(BillboardTest, BehindTheCameraNothingIsDrawnButTimeRuns)
{
  // The camera stands at z = -10 and looks towards +z, so z = -20 is 10 units behind it.
  CBillboard* behind = put(0, {0, 0, -20});
  frame(0);
  EXPECT_EQ(frame(0, 0.25), 0u);
  EXPECT_EQ(pixel(640, 360), 0xFF000000u);
  EXPECT_DOUBLE_EQ(behind->time, 0.25);
}

TEST_F(BillboardTest, LinearFogGoesIntoTheSpecularAlpha)
{
  const float start = 10.0f, end = 30.0f;
  dev()->SetRenderState(D3DRS_FOGENABLE, TRUE);
  // Mode 3 is D3DFOG_LINEAR.
  dev()->SetRenderState(D3DRS_FOGTABLEMODE, 3);
  // Render states carry a DWORD, so the float's bits are passed unchanged; a numeric conversion
  // would give Direct3D another distance.
  dev()->SetRenderState(D3DRS_FOGSTART, *reinterpret_cast<const uint32_t*>(&start));
  dev()->SetRenderState(D3DRS_FOGEND, *reinterpret_cast<const uint32_t*>(&end));
  // Begin takes the fog states over into effect_view, so it has to run again after they change and
  // before vertices are built.
  CEffectView::Begin();
  ASSERT_EQ(effect_view.fog.mode, 3);
  BillboardParam param;
  // z = 10 is 20 units from the camera: (30 - 20) / (30 - 10) = 0.5, and 127.5 is cut to 127.
  make_billboard_param(param, {0, 0, 10}, 1, 1, 0xFFFFFFFFu, {}, 0);
  billboard_vertex_t v[4];
  ASSERT_EQ(CBillboard(1, param, 0).BuildVertices(v), 4);
  EXPECT_EQ(v[0].specular >> 24, 127u) << "depth 20 of 10..30";
  // At depth 5 the formula gives 1.25, which is held at 1, so the alpha is 255 and no fog shows.
  make_billboard_param(param, {0, 0, -5}, 1, 1, 0xFFFFFFFFu, {}, 0);
  ASSERT_EQ(CBillboard(1, param, 0).BuildVertices(v), 4);
  EXPECT_EQ(v[0].specular >> 24, 255u) << "depth 5, before the fog starts";

  dev()->SetRenderState(D3DRS_FOGENABLE, FALSE);
  CEffectView::Begin();
  EXPECT_EQ(effect_view.fog.mode, 0);
  ASSERT_EQ(CBillboard(1, param, 0).BuildVertices(v), 4);
  EXPECT_EQ(v[0].specular, 0u);
}

TEST_F(BillboardTest, AManagerEndsWithItsLastBillboardAndComesBackWithTheNext)
{
  put(2, {0, 0, 0}, 0xFFFFFFFFu, 0.5);
  ASSERT_NE(vertex_mgr_table[2], nullptr);
  EXPECT_EQ(vertex_mgr_table[2]->layer, 2);
  update_all_effects(0.0);
  update_all_effects(0.4);
  EXPECT_NE(vertex_mgr_table[2], nullptr);
  // The time is now 0.6, past the lifetime of 0.5. The manager gives up its slot in the same
  // update that removes its last billboard.
  update_all_effects(0.2);
  EXPECT_EQ(vertex_mgr_table[2], nullptr);
  EXPECT_EQ(live_effect_count(), 0);
  put(2, {0, 0, 0});
  EXPECT_NE(vertex_mgr_table[2], nullptr);
}

TEST_F(BillboardTest, AKeptArcOutlivesItsLifetimeUntilItLands)
{
  BillboardParam param;
  make_billboard_param(param, {0, 1, 0}, 1, 1, 0xFFFFFFFFu, {}, 0);
  auto* thrown = new CBillboard(1.0, param, 0);
  thrown->position.callback = tween_bezier_arc;
  // For this tween p1 holds the end point and p2 the peak.
  const float end[3] = {2, 1, 0}, peak[3] = {0, 1, 0};
  std::copy(end, end + 3, thrown->position.p1);
  std::copy(peak, peak + 3, thrown->position.p2);
  // The position track is kept, so the end of the lifetime alone does not remove the billboard;
  // the arc must finish first.
  thrown->keep_mask = kTrackPosition;
  vertex_mgr_add(thrown);
  update_all_effects(0.0);
  update_all_effects(1.0);
  update_all_effects(0.1);
  EXPECT_EQ(vertex_mgr_table[0]->entries[0], thrown) << "after its lifetime, still falling";
  EXPECT_LT(thrown->current.position.y, 1.0f);
  // Twenty steps bound the wait to two more seconds. The loop watches the table slot, so it does
  // not depend on the thrown billboard still existing.
  for (int i = 0; i < 20 && vertex_mgr_table[0] != nullptr; ++i) update_all_effects(0.1);
  EXPECT_EQ(vertex_mgr_table[0], nullptr) << "gone once it reached the ground";
}

TEST_F(BillboardTest, ABillboardDelayRunsDownWhateverTheGroups)
{
  CBillboard* late = put(0, {0, 0, 0});
  late->time = -0.3;
  // The delay still counts from -0.3 to -0.1 under this filter, and a negative time keeps the
  // billboard out of the draw.
  tobiro::core::effect_switches.update_filter = 0x80000000u;
  update_all_effects(0.0);
  update_all_effects(0.2);
  EXPECT_DOUBLE_EQ(late->time, -0.1);
  EXPECT_EQ(frame(0), 0u) << "not drawn while it waits";
}

TEST(SpriteFrames, FourFramesSwitchAtFifths)
{
  sprite_animation_t anim;
  anim.duration = 1.0;
  anim.frame_count = 4;
  anim.columns = 2;
  anim.frame_width = anim.frame_height = 0.5f;
  const struct {
    double t;
    int32_t frame;
  } cases[] = {{0.0, 0}, {0.19, 0}, {0.2, 1}, {0.39, 1}, {0.4, 2}, {0.59, 2}, {0.6, 3}, {1.0, 3}};
  // The first pass cuts the duration into one part more than there are frames. At 0.59, 0.59 * 5 =
  // 2.95 gives frame 2, and the last frame fills the final two fifths, so 1.0 still gives 3.
  for (const auto& c : cases) EXPECT_EQ(anim.frame_at(c.t), c.frame) << "t = " << c.t;
  anim.mode = 2;
  EXPECT_EQ(anim.frame_at(1.5), 3) << "held";
  anim.mode = 0;
  EXPECT_EQ(anim.frame_at(1.5), 0);
  anim.mode = 1;
  EXPECT_EQ(anim.frame_at(1.5), 1) << "looped: trunc(0.5 * 3.5)";
  // Still within the first pass, so fifths apply even in mode 1: 0.7 * 5 = 3.5 gives frame 3,
  // which is column 1, row 1 of the two columns.
  const uv_rect_t last = anim.frame_rect(0.7);
  EXPECT_FLOAT_EQ(last.left, 0.5f);
  EXPECT_FLOAT_EQ(last.top, 0.5f);
  EXPECT_FLOAT_EQ(last.right, 1.0f);
  anim.duration = 0.0;
  EXPECT_EQ(anim.frame_at(0.5), 0) << "no duration loops to frame 0, not undefined";
}

TEST(SpriteFrames, ASpriteMapsItsRectangleIntoTheFrame)
{
  sprite_animation_t anim;
  anim.frame_count = 4;
  anim.columns = 2;
  anim.frame_width = anim.frame_height = 0.5f;
  BillboardParam param;
  make_billboard_param(param, {0, 0, 0}, 1, 1, 0xFFFFFFFFu, {0.0f, 0.0f, 0.5f, 1.0f}, 0);
  CBBSprite sprite(1.0, param, 0, anim);
  // 0.45 falls in frame 2, column 0 of row 1. Its cell starts at (0, 0.5), and the billboard's own
  // right edge of 0.5 covers half the cell's width: 0.5 * 0.5 = 0.25.
  sprite.time = 0.45;
  sprite.Update(0.0);
  EXPECT_FLOAT_EQ(sprite.current.uv.left, 0.0f);
  EXPECT_FLOAT_EQ(sprite.current.uv.top, 0.5f);
  EXPECT_FLOAT_EQ(sprite.current.uv.right, 0.25f);
  EXPECT_FLOAT_EQ(sprite.current.uv.bottom, 1.0f);
}

}  // namespace

namespace {

TEST_F(BillboardTest, ScreenPlanesAreSizedInPixels)
{
  BillboardParam param;
  make_billboard_param(param, {100, 100, 0.5f}, 10, 10, 0xFFFFFFFFu, {}, 0);
  // With false the position is already in screen pixels; with true, below, it is a world point
  // that gets projected first.
  vertex_mgr_add(new C2DPlane(10, param, 8, false));
  make_billboard_param(param, {0, 0, 0}, 10, 10, 0xFFFFFFFFu, {}, 0);
  vertex_mgr_add(new C2DPlane(10, param, 8, true));
  frame(8);
  const back_buffer_copy picture;
  EXPECT_EQ(picture.pixel(100, 100), 0xFFFFFFFFu);
  // 15 pixels from the centre is beyond the half width of 10.
  EXPECT_EQ(picture.pixel(115, 100), 0xFF000000u);
  EXPECT_EQ(picture.pixel(640, 360), 0xFFFFFFFFu) << "the projected one at the look-at point";
  EXPECT_EQ(picture.pixel(655, 360), 0xFF000000u) << "still 10 pixels, whatever the depth";
}

TEST_F(BillboardTest, AnAfterimageStaysWhereTheBillboardWasEveryTenthOfASecond)
{
  BillboardParam param;
  make_billboard_param(param, {0, 0, 0}, 1, 1, 0xFFFFFFFFu, {}, 0);
  auto* mover = new CBBAfter(1.0, param, 0);
  mover->position.callback = tween_float3_add;
  mover->position.ease = ease_linear;
  // Added over a lifetime of 1 s with linear easing, this puts the mover at x = 10 * time.
  mover->position.p1[0] = 10.0f;
  vertex_mgr_add(mover);
  update_all_effects(0.0);
  update_all_effects(0.06);
  EXPECT_EQ(vertex_mgr_table[0]->entries.size(), 1u);
  update_all_effects(0.06);
  ASSERT_EQ(vertex_mgr_table[0]->entries.size(), 2u) << "0.12 s crossed 0.1";
  CBillboard* copy = vertex_mgr_table[0]->entries[1];
  // The copy takes the mover's place at the update that crossed 0.1, so x is 1.2 and not 1.0.
  EXPECT_FLOAT_EQ(copy->current.position.x, 1.2f);
  EXPECT_EQ(copy->lifetime, 1.0);
  update_all_effects(0.06);
  EXPECT_FLOAT_EQ(copy->current.position.x, 1.2f) << "the copy does not move";
  EXPECT_GT(mover->current.position.x, 1.7f);
}

}  // namespace
