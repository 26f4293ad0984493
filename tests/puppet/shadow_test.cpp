// Round shadows: how dark they are, how often they are submitted, where
// they lie, and that one darkens the ground under its puppet.
#include <gtest/gtest.h>

#include "puppet/shadow.h"
#include "puppet_fixture.h"
#include "runtime/three_d.h"

namespace {

using tobiro::puppet::shadow_t;

// Gives the shadows a layer and a list to register their batch in, and plays the puppet's part in
// driving them.
class ShadowTest : public PuppetFixture {
 protected:
  void SetUp() override
  {
    PuppetFixture::SetUp();
    // Must be set before make is called, since a new shadow finds the list through the layer.
    layer.shadows = &list;
  }
  std::unique_ptr<shadow_t> make(float size, float darkness,
                                 std::vector<std::unique_ptr<tobiro::puppet::locater_t>> points = {},
                                 D3DXVECTOR3 offset = {0, 0, 0})
  {
    return std::make_unique<shadow_t>(layer, offset, std::move(points), size, darkness);
  }
  // The puppet's prepare: alpha, then the update at its position and scale.
  static void prepare(shadow_t& shadow, int32_t alpha, const D3DXVECTOR3& at, float scale)
  {
    shadow.set_alpha(alpha);
    // The update places the quad and submits it, so a fully transparent puppet leaves the batch
    // untouched.
    if (alpha > 0) shadow.update(at, scale);
  }

  tobiro::core::has_3d_t layer;
  tobiro::core::SHADOW::list_t list;
};

TEST_F(ShadowTest, DarknessStacksLayersAndFaintShadowsAreNotSubmitted)
{
  // In the first row 255 * 1.5 gives 382, more than one layer can hold, so two layers of 382 / 2 =
  // 191 share it. With darkness 4 the value is 255 * 4 / 100 = 10, which is still submitted;
  // darkness 3 gives 7, which is not.
  struct row {
    float size, darkness;
    int32_t alpha;
    int32_t layers;
    uint32_t quad_alpha;  // 0: not submitted
  } rows[] = {
      {8, 100, 255, 2, 191},                      // density min(1.5, cbrt 8) = 1.5: v = 382
      {1, 100, 255, 1, 255},                      // full opacity is one layer, as dark as the puppet allows
      {1, 100, 254, 1, 254}, {1, 4, 255, 1, 10},  // v = 10
      {1, 3, 255, 1, 0},                          // v = 7: too faint to submit
  };
  for (const row& r : rows) {
    std::unique_ptr<shadow_t> shadow = make(r.size, r.darkness);
    prepare(*shadow, r.alpha, {0, 0, 0}, 1.0f);
    EXPECT_EQ(shadow->layers, r.layers) << r.size << " " << r.darkness << " " << r.alpha;
    auto& batch = *shadow->renderer;
    if (r.quad_alpha == 0) {
      EXPECT_TRUE(batch.indices.empty()) << r.darkness;
    } else {
      ASSERT_EQ(batch.vertices.size(), 4u);
      EXPECT_EQ(batch.vertices[0].diffuse, (r.quad_alpha << 24) | 0xFFFFFFu) << r.size << " " << r.alpha;
      // More layers repeat the six indices of the quad's two triangles and reuse its four
      // vertices, so the vertex count stays at 4.
      EXPECT_EQ(batch.indices.size(), size_t(6 * r.layers));
    }
    // The batch outlives the row's shadow because all shadows here share it. Without clearing, the
    // next row would find this row's quad at vertices[0] and fail its count of 4.
    batch.vertices.clear();
    batch.indices.clear();
  }
}

TEST_F(ShadowTest, SubmitsOncePerDrawingOfTheSharedBatch)
{
  std::unique_ptr<shadow_t> a = make(1, 100), b = make(1, 100);
  ASSERT_EQ(a->renderer, b->renderer) << "every puppet shadow shares one batch";
  ASSERT_EQ(list.size(), 1u);
  prepare(*a, 255, {0, 0, 0}, 1.0f);
  // The second prepare of the same shadow adds nothing, as when a puppet is prepared more than
  // once before a drawing. Two shadows therefore give 2 * 4 = 8 vertices, not 12.
  prepare(*a, 255, {0, 0, 0}, 1.0f);
  prepare(*b, 255, {5, 0, 0}, 1.0f);
  EXPECT_EQ(a->renderer->vertices.size(), 8u);
  // The second quad uses the same index pattern moved up by the 4 vertices before it.
  EXPECT_EQ(a->renderer->indices, (std::vector<uint16_t>{0, 2, 1, 3, 1, 2, 4, 6, 5, 7, 5, 6}));

  a->renderer->draw({nullptr, 3, 1, false, false});
  EXPECT_TRUE(a->renderer->vertices.empty());
  prepare(*a, 255, {0, 0, 0}, 1.0f);
  EXPECT_EQ(a->renderer->vertices.size(), 4u) << "a new drawing takes the quad again";
}

TEST_F(ShadowTest, LiesFlatUnderTheMiddleOfItsPoints)
{
  std::vector<std::unique_ptr<tobiro::puppet::locater_t>> three;
  three.push_back(fixed_at(0, 3, 0));
  three.push_back(fixed_at(4, 1, 0));
  three.push_back(fixed_at(2, 2, 6));
  std::unique_ptr<shadow_t> shadow = make(2, 100, std::move(three));
  // The points' mean replaces the position passed here, so -50 and 7 must not show up in the quad.
  // The scale still counts: size 2 * 1.5 = 3, which puts the corners 1.5 either side of 2, at 0.5
  // and 3.5.
  prepare(*shadow, 255, {-50, 7, -50}, 1.5f);
  // Mean (2, 2, 2); a square of side 3 at height 0.2, whatever the puppet's own place.
  EXPECT_FLOAT_EQ(shadow->quad[0].x, 0.5f);
  EXPECT_FLOAT_EQ(shadow->quad[0].z, 0.5f);
  EXPECT_FLOAT_EQ(shadow->quad[3].x, 3.5f);
  EXPECT_FLOAT_EQ(shadow->quad[3].z, 3.5f);
  // The points' own mean height of 2 is ignored.
  for (const auto& v : shadow->quad) EXPECT_FLOAT_EQ(v.y, 0.2f);

  std::vector<std::unique_ptr<tobiro::puppet::locater_t>> two;
  two.push_back(fixed_at(0, 0, 0));
  two.push_back(fixed_at(2, 0, 2));
  std::unique_ptr<shadow_t> moved = make(1, 100, std::move(two), {1, 0.5f, -1});
  prepare(*moved, 255, {0, 0, 0}, 1.0f);
  EXPECT_FLOAT_EQ(moved->quad[0].x, 1.5f) << "midpoint 1 + offset 1 - 0.5";
  // Midpoint 1 + offset -1 = 0, less half of the side 1. The height is 0.2 + 0.5 = 0.7.
  EXPECT_FLOAT_EQ(moved->quad[0].z, -0.5f);
  EXPECT_FLOAT_EQ(moved->quad[0].y, 0.7f) << "the offset's height is added";
}

TEST_F(ShadowTest, DarkensTheGroundUnderThePuppet)
{
  // Written before the shadow is made, because the batch already has its texture once make
  // returns.
  put_png("bmp/battle/shadow.png", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
  look({0, 10, -10}, {0, 0, 0});
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  // The quad's corners are world positions, so the world transform has to leave them alone.
  D3D_SetTransform(D3DTS_WORLD, &identity);
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF808080, 1.0f, 0);
  std::unique_ptr<shadow_t> shadow = make(2, 100);
  ASSERT_TRUE(shadow->renderer->texture) << "battle\\shadow loads";
  prepare(*shadow, 255, {0, 0, 0}, 1.0f);
  dev()->BeginScene();
  tobiro::core::SHADOW::draw_all(list, {nullptr, 3, 7, false, false});
  dev()->EndScene();
  // The first probe lies at the quad's own height, in its middle. The quad has side 2 and reaches
  // from -1 to 1, so the ground at x = 3 must keep the clear colour.
  const uint32_t under = seen({0, 0.2f, 0}), beside = seen({3, 0, 0});
  EXPECT_EQ(beside & 0xFFFFFF, 0x808080u) << std::hex << beside;
  EXPECT_LT(under & 0xFF, 0x40u) << std::hex << under;
}

}  // namespace
