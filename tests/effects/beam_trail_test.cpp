// Beam trails: the points they keep, how long they live and what they draw.
#include <gtest/gtest.h>

#include <memory>

#include "billboard_fixture.h"
#include "effects/beam_trail.h"
#include "effects/screen_strip.h"

using tobiro::effects::BillboardParam;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffectBeam;
using tobiro::effects::clear_all_effects;
using tobiro::effects::draw_effect_layer;
using tobiro::effects::effect_layer_counts;
using tobiro::effects::make_billboard_param;
using tobiro::effects::strip_draw_calls;
using tobiro::effects::update_all_effects;
using tobiro::effects::uv_rect_t;

namespace {

using BeamTrailTest = BillboardTest;

TEST_F(BeamTrailTest, TheTrailKeepsTheNewest129PointsAndMeasuresTextureAlongThem)
{
  auto* beam = new CEffectBeam(0xFFFFFFFFu, 0, 0.5f, 1.0, 0.0f);
  beam->MoveHead({1, 2, 3});
  EXPECT_EQ(beam->last, -1) << "no point to move yet";

  beam->AddPoint({0, 0, 0});
  // An age of 1.0 is the whole point life given to the constructor, so the trail has no width at
  // its tail from the start.
  EXPECT_EQ(beam->point_age[0], 1.0) << "the first point starts spent";
  beam->AddPoint({3, 0, 0});
  EXPECT_EQ(beam->point_age[1], 0.0);
  EXPECT_FLOAT_EQ(beam->point_v[1], 3.0f) << "u 0..1 across a width of 1: one v per unit";
  // Moves the newest point instead of adding one. Its v is measured again from the point before:
  // (0,0,0) to (0,4,0) is 4.
  beam->MoveHead({0, 4, 0});
  EXPECT_FLOAT_EQ(beam->point_v[1], 4.0f);

  clear_all_effects();
  beam = new CEffectBeam(0xFFFFFFFFu, 0, 0.5f, 1.0, 0.0f);
  // One point too many: the oldest, at x 1, is dropped and the rest move down, so index 0 holds x
  // 2 and index 128 holds x 130.
  for (int i = 1; i <= 130; ++i) beam->AddPoint({float(i), 0, 0});
  EXPECT_EQ(beam->last, 128);
  EXPECT_EQ(beam->points[0].x, 2.0f);
  EXPECT_EQ(beam->points[128].x, 130.0f);
  EXPECT_FLOAT_EQ(beam->point_v[128] - beam->point_v[127], 1.0f);
}

TEST_F(BeamTrailTest, ABeamEndsOnePointLifeAfterItsLastPointOnceItsHeadsHaveEnded)
{
  struct life_case {
    double head_lifetime;  // 0: no head
    int updates_alive;
  };
  // Steps of 0.125 s: the last point is spent after four; a head of 1 s
  // ends at the eighth.
  for (const life_case c : {life_case{0.0, 4}, life_case{1.0, 8}}) {
    clear_all_effects();
    auto* beam = new CEffectBeam(0xFFFFFFFFu, 0, 0.5f, 0.5, 0.0f);
    if (c.head_lifetime > 0.0) {
      BillboardParam param;
      make_billboard_param(param, {0, 0, 0}, 1.0f, 1.0f, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
      beam->heads.push_back(std::make_unique<CBillboard>(c.head_lifetime, param, 5));
    }
    for (int i = 0; i < 3; ++i) beam->AddPoint({float(i), 0, 0});
    // A step of zero ages nothing; the loop needs layer 5 to count the beam before the first timed
    // step.
    update_all_effects(0.0);
    int alive = 0;
    // Counts the updates that leave the beam alive; the one that ends it adds 0. The limit of 20
    // stops the test from hanging if the beam never ends. A head is not counted apart from its
    // beam, or the count would not be 1.
    while (alive < 20 && effect_layer_counts[5] == 1) {
      update_all_effects(0.125);
      alive += effect_layer_counts[5];
    }
    EXPECT_EQ(alive, c.updates_alive) << c.head_lifetime;
  }
}

TEST_F(BeamTrailTest, TwoPointsMakeOneStripThatWidensFromTheSpentFirstPoint)
{
  auto* beam = new CEffectBeam(0xFFFFFFFFu, 0, 1.0f, 1.0, 0.0f);
  // A small head keeps the one-point beam alive and shows where its newest
  // point is.
  BillboardParam param;
  make_billboard_param(param, {0, 0, 0}, 0.05f, 0.05f, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  beam->heads.push_back(std::make_unique<CBillboard>(10.0, param, 5));
  beam->AddPoint({-4, 0, 0});
  update_all_effects(0.0);
  // The counter runs on across draws, so only the difference says what one call drew.
  uint64_t before = strip_draw_calls;
  draw_effect_layer(5, 0xFFFFFFFFu);
  EXPECT_EQ(strip_draw_calls - before, 0u) << "one point draws no trail";
  EXPECT_NE(seen({-4, 0, 0}), 0xFF000000u) << "but its head";

  beam->AddPoint({4, 0, 0});
  // Wipes the head drawn at x -4 by the first pass, which could otherwise be taken for trail.
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  before = strip_draw_calls;
  draw_effect_layer(5, 0xFFFFFFFFu);
  EXPECT_EQ(strip_draw_calls - before, 1u);
  // The half width grows evenly from 0 at x -4 to 1 at x 4: about 0.94 here, which covers y 0.5,
  // but only 0.06 at x -3.5.
  EXPECT_NE(seen({3.5f, 0.5f, 0}), 0xFF000000u) << "full width near the new point";
  EXPECT_EQ(seen({-3.5f, 0.5f, 0}), 0xFF000000u) << "no width at the first point";
  EXPECT_NE(seen({-3.5f, 0, 0}), 0xFF000000u);
}

TEST_F(BeamTrailTest, InFadeModeAPointIsAsOpaqueAsTheBeamWasOldWhenItCame)
{
  auto* beam = new CEffectBeam(0xFFFFFFFFu, 1, 1.0f, 1.0, 0.0f);
  // Without blending the alpha of a point would not show. Over black, a white beam's blue byte
  // follows its alpha.
  dev()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  beam->AddPoint({-4, 0, 0});
  beam->AddPoint({0, 0, 0});
  update_all_effects(0.0);
  // Brings the beam to half its point life of 1.0 before the last point is added.
  update_all_effects(0.5);
  beam->AddPoint({4, 0, 0});
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  draw_effect_layer(5, 0xFFFFFFFFu);
  // Added at half the point life: full alpha; the two added at 0 none.
  EXPECT_GE(seen({3.9f, 0, 0}) & 0xFFu, 0xF0u);
  EXPECT_GE(seen({3.9f, 0.9f, 0}) & 0xFFu, 0xF0u) << "at full width";
  // Lies between the two points added at age 0, so no alpha is blended in from the bright end. At
  // x 3.9 the blend from 0 to 4 gives about 0.975, or 248, above the 0xF0 asked for.
  EXPECT_EQ(seen({-2.0f, 0, 0}) & 0xFFu, 0u);
}

}  // namespace
