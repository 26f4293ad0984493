/*
 * Checks round shadows in three stages: the fade arithmetic alone, the walk over a list of
 * batches, and real drawing on a Direct3D device with pixels read back. The list refers to batches
 * weakly, so the tests own them, and the walk removes entries whose batch has gone. A batch is
 * filled before each draw and emptied by it, even when nothing reaches the screen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../backends/d3d_fixture.h"
#include "runtime/round_shadow.h"

using namespace tobiro;

namespace {

TEST(RoundShadow, FogFadesByDistanceButNeverBrightens)
{
  const struct {
    uint32_t alpha;
    float distance;
    uint32_t expected;
  } cases[] = {
      {200, 50.0f, 200},   // nearer than the start: its own alpha
      {200, 100.0f, 200},  // at the start
      {200, 150.0f, 100},  // half way
      {200, 200.0f, 0},    // at the end
      {200, 900.0f, 0},    // beyond the end
      {3, 199.0f, 0},      // 0.06 rounds down
      {200, 150.2f, 100},  // 99.6 rounds up
  };
  // The alpha is scaled by (end - distance) / (end - start): at 150 that is 200 * 50 / 100 = 100,
  // and at 150.2 it is 200 * 0.498 = 99.6. At 50 the factor would be 1.5 and at 900 negative, so
  // the result has to be held between 0 and the given alpha.
  for (const auto& c : cases)
    EXPECT_EQ(core::ROUND_SHADOW::faded_alpha(c.alpha, c.distance, 100.0f, 200.0f), c.expected) << c.distance;
}

// A batch that counts its draws.
struct counting_t : core::SHADOW::shadow_t {
  void draw(const render::render_pass_t&) override
  {
    ++draws;
    ++generation;
  }
  int draws = 0;
};

TEST(RoundShadow, AnExpiredBatchIsReplacedByTheLastWhichIsDrawnInTheSameWalk)
{
  auto a = std::make_shared<counting_t>();
  auto c = std::make_shared<counting_t>();
  core::SHADOW::list_t list;
  {
    // Owned only inside this block, so the middle entry is dead when the walk begins.
    auto expired = std::make_shared<counting_t>();
    list = {a, expired, c};
  }
  // The list {a, dead, c} becomes {a, c}. The walk has to look at index 1 again after the
  // replacement, or c would miss its draw.
  core::SHADOW::draw_all(list, render::render_pass_t{nullptr, 1, 1, false, false});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].lock(), c);
  EXPECT_EQ(a->draws, 1);
  EXPECT_EQ(c->draws, 1);
}

class RoundShadowDraw : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    // The view is aimed at the origin, so the quad covers the middle of the picture, where the
    // tests read a pixel.
    const D3DXVECTOR3 eye(0, 10, -10), at(0, 0, 0), up(0, 1, 0);
    D3D_SetLookAt(&eye, &at, &up);
    D3D_SetPerspective(0.8f, 16.0f / 9.0f, 1.0f, 100.0f);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3D_SetTransform(D3DTS_WORLD, &identity);
    // Without culling the winding of the quad does not matter, and without lighting its colour
    // needs no normals.
    dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
  }
  // One opaque black quad of size 2 around the origin, as a character adds it.
  static void add_quad(core::ROUND_SHADOW::shadow_t& batch)
  {
    // Makes the indices relative to this quad, so several fit in one batch: a second one would
    // begin at vertex 4 and use 4, 6, 5, 7, 5, 6.
    const uint16_t base = uint16_t(batch.vertices.size());
    for (int i = 0; i < 4; ++i) {
      graphic::textured_vertex_t v;
      // Bit 0 of i picks the side in x and bit 1 the side in z, so i = 2 gives x = -1 and z = 1.
      v.x = (i & 1) ? 1.0f : -1.0f;
      v.y = 0.2f;
      v.z = (i & 2) ? 1.0f : -1.0f;
      v.diffuse = 0xFFFFFFFFu;
      v.u = (i & 1) ? 1.0f : 0.0f;
      v.v = (i & 2) ? 1.0f : 0.0f;
      batch.vertices.push_back(v);
    }
    for (uint16_t i : {0, 2, 1, 3, 1, 2}) batch.indices.push_back(uint16_t(base + i));
  }
  void clear() { dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0); }
};

TEST_F(RoundShadowDraw, ABatchDrawsOncePerFrameAndEveryCallEmptiesIt)
{
  auto batch = std::make_shared<core::ROUND_SHADOW::shadow_t>(texture_ref());
  core::SHADOW::list_t list{batch};
  const render::render_pass_t pass{nullptr, 1, 7, false, false};
  clear();
  add_quad(*batch);
  dev()->BeginScene();
  core::SHADOW::draw_all(list, pass);
  dev()->EndScene();
  EXPECT_EQ(pixel(640, 360) & 0xFFFFFF, 0u) << "white minus the opaque shadow";
  EXPECT_EQ(pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_TRUE(batch->vertices.empty());
  EXPECT_EQ(batch->generation, 0);

  clear();
  // Filled again because the first draw emptied the batch; otherwise the white centre would prove
  // nothing.
  add_quad(*batch);
  dev()->BeginScene();
  core::SHADOW::draw_all(list, pass);  // the same frame again
  dev()->EndScene();
  EXPECT_EQ(pixel(640, 360) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_TRUE(batch->indices.empty());
  EXPECT_EQ(batch->generation, 1);
}

TEST_F(RoundShadowDraw, UnderLinearFogFarShadowsFade)
{
  auto batch = std::make_shared<core::ROUND_SHADOW::shadow_t>(texture_ref());
  core::SHADOW::list_t list{batch};
  dev()->SetRenderState(D3DRS_FOGENABLE, TRUE);
  dev()->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
  const float start = 1.0f, end = 5.0f;  // the quad lies about 14 away: beyond the end
  // Render states take 32-bit integers, so the float goes through float_state.
  dev()->SetRenderState(D3DRS_FOGSTART, float_state(start));
  dev()->SetRenderState(D3DRS_FOGEND, float_state(end));
  clear();
  add_quad(*batch);
  dev()->BeginScene();
  core::SHADOW::draw_all(list, render::render_pass_t{nullptr, 1, 1, true, false});
  dev()->EndScene();
  EXPECT_EQ(pixel(640, 360) & 0xFFFFFF, 0xFFFFFFu);
  // Starts at 0, so a TRUE below can only have come from the device.
  uint32_t fog = 0;
  dev()->GetRenderState(D3DRS_FOGENABLE, &fog);
  EXPECT_EQ(fog, uint32_t(TRUE)) << "the fog comes back after the batch";
}

}  // namespace
