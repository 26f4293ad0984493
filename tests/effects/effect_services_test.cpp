// The effect runtime behind the interfaces of the 3D layer, the scenario
// and the camp, and the device states of the layer passes.
#include <gtest/gtest.h>

#include "app/camp_effect_link.h"
#include "backends/d3d_fixture.h"
#include "effect_probe.h"
#include "effects/effect_services.h"
#include "effects/effect_view.h"
#include "effects/stand_in_effect.h"
#include "effects/vertex_mgr.h"
#include "foundation/resource_paths.h"
#include "foundation/service_slot.h"
#include "runtime/three_d.h"
#include "script/scene/scenario_reset.h"
#include "script/script_services.h"
#include "shell/process.h"

using tobiro::effects::clear_all_effects;
using tobiro::effects::draw_effect_layer;
using tobiro::effects::effect_runtime_t;
using tobiro::effects::effect_table;
using tobiro::effects::effect_view;
using tobiro::effects::live_effect_count;
using tobiro::effects::scenario_effects_t;
using tobiro::effects::stand_in_effect_t;
using tobiro::effects::update_all_effects;
using tobiro::effects::vertex_mgr_table;

namespace {

using namespace tobiro;

class EffectServicesTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    init_path_tables(u"test\\effects");
    clear_all_effects();
    core::effect_switches = {};
  }
  void TearDown() override
  {
    // Effects go first, while the device that their drawing uses still exists.
    clear_all_effects();
    D3DFixture::TearDown();
  }
  uint32_t render_state(D3DRENDERSTATETYPE s)
  {
    uint32_t v = 0;
    dev()->GetRenderState(s, &v);
    return v;
  }
  uint32_t colour_op()
  {
    uint32_t v = 0;
    dev()->GetTextureStageState(0, D3DTSS_COLOROP, &v);
    return v;
  }

  // The runtime must be declared before the install: members are destroyed in reverse order, so
  // the slot is put back before the runtime it points to is gone.
  effect_runtime_t runtime;
  scoped_install<core::effect_system_t> installed{core::effect_system(), runtime};
};

TEST_F(EffectServicesTest, AThreeDCoreAdvancesEveryEffectAndWhenPausedOnlyGroupTwo)
{
  // The constructor enters each probe into the table, which then owns it; the test keeps plain
  // pointers and deletes nothing.
  auto* normal = new probe_effect(0, 1);
  auto* stage = new probe_effect(0, 2);
  auto* scene = new probe_effect(0, int(0x80000000u));
  core::has_3d_t layer;
  inputter::state_t state;
  state.dt = 0.1;
  layer.impl->advance(state);
  layer.impl->advance(state);
  // Both calls carry a dt of 0.1, yet the first update sees 0.0 and only the second sees 0.1.
  for (probe_effect* e : {normal, stage, scene}) EXPECT_EQ(e->steps, (std::vector<double>{0.0, 0.1}));

  const auto pause = std::make_shared<int>(0);
  layer.impl->pause_owner = pause;
  layer.impl->advance(state);
  // The last step before the pause was 0.1, so a 0.0 here shows that a paused effect is still
  // updated, with no time passing, rather than left out.
  EXPECT_EQ(normal->steps.back(), 0.0);
  EXPECT_EQ(stage->steps.back(), 0.1);
  EXPECT_EQ(scene->steps.back(), 0.0);
  EXPECT_FALSE(effect_view.active) << "the layer ends the view it began";
}

TEST_F(EffectServicesTest, TheScenarioAdvancesOnlyTheSceneGroupAndDrawsLayerFiveAdded)
{
  scenario_effects_t scenario;
  auto* normal = new probe_effect(5, 1);
  auto* scene = new probe_effect(5, int(0x80000000u));
  scenario.update(0.0);
  scenario.update(0.1);
  EXPECT_EQ(normal->steps.back(), 0.0);
  EXPECT_EQ(scene->steps.back(), 0.1);
  EXPECT_EQ(core::effect_switches.update_filter, 0u) << "the filter is put back";

  std::vector<std::string> draws;
  normal->draws = scene->draws = &draws;
  normal->name = "normal";
  scene->name = "scene";
  scene->draw_mask = 0x80000000u;
  // Set to a value the pass does not use, so that the change to ONE is visible.
  dev()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  EXPECT_TRUE(scenario.draw(*dev()));
  EXPECT_EQ(draws, (std::vector<std::string>{"scene@5"}));
  EXPECT_EQ(render_state(D3DRS_DESTBLEND), uint32_t(D3DBLEND_ONE));

  clear_all_effects();
  // The draw above left ONE behind, so ZERO is set again to show that an empty table changes
  // nothing.
  dev()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  EXPECT_FALSE(scenario.draw(*dev())) << "nothing to draw";
  EXPECT_EQ(render_state(D3DRS_DESTBLEND), uint32_t(D3DBLEND_ZERO)) << "and the states untouched";
}

TEST_F(EffectServicesTest, TheScenarioResetEmptiesTheTable)
{
  scenario_effects_t scenario;
  scoped_install<effect_service> installed_scenario(scenario_effects(), scenario);
  new probe_effect(5, 1);
  new stand_in_effect_t({0, 0, 0}, 1.0f);
  ResetScenario();
  EXPECT_EQ(live_effect_count(), 0);
  EXPECT_EQ(effect_table().count(), 0u);
  while (CProcess* top = CProcess::Top()) top->Release();
}

TEST_F(EffectServicesTest, TheCampCountsEffectsUntilTheStandInAndItsBillboardEnd)
{
  camp_effect_link_t camp;
  new stand_in_effect_t({0, 0, 0}, 2.0f);
  EXPECT_EQ(camp.live_effect_count(), 1);
  update_all_effects(0.0);
  ASSERT_NE(vertex_mgr_table[0], nullptr) << "the stand-in put up its billboard";
  EXPECT_FLOAT_EQ(vertex_mgr_table[0]->entries[0]->current.width, 1.0f);
  EXPECT_EQ(camp.live_effect_count(), 2);
  int frames = 0;
  // The limit of 100 frames ends the loop should the count never reach 0.
  while (camp.live_effect_count() != 0 && frames < 100) {
    update_all_effects(0.1);
    ++frames;
  }
  EXPECT_EQ(camp.live_effect_count(), 0);
  EXPECT_GE(frames, 5) << "half a second at least";
  // Seven frames leave room for rounding in the sums of 0.1 and for the billboard ending a frame
  // after its effect.
  EXPECT_LE(frames, 7);
  new probe_effect(0, 1);
  camp.clear_all_effects();
  EXPECT_EQ(camp.live_effect_count(), 0);
}

TEST_F(EffectServicesTest, LayerPassesSetTheirStatesAndPutThemBack)
{
  // The starting states differ from what the passes set, so that both the setting and the putting
  // back can be seen.
  dev()->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  dev()->SetRenderState(D3DRS_ALPHAREF, 0);
  dev()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  dev()->SetRenderState(D3DRS_FOGENABLE, TRUE);
  std::vector<std::string> seen;
  auto record = [&](probe_effect* e) {
    // e is captured by value because the parameter is gone when the draw runs; seen is captured by
    // reference and outlives the draws.
    e->on_draw = [&, e] {
      seen.push_back("L" + std::to_string(e->layer) + ":" + std::to_string(render_state(D3DRS_ALPHATESTENABLE)) + "," +
                     std::to_string(render_state(D3DRS_ALPHAREF)) + "," + std::to_string(colour_op()) + "," +
                     std::to_string(render_state(D3DRS_FOGENABLE)));
    };
  };
  for (int layer : {0, 3, 5, 7}) record(new probe_effect(layer, 1));
  update_all_effects(0.0);
  for (int layer : {0, 5, 7}) draw_effect_layer(layer, 0xFFFFFFFFu);
  // Each entry reads layer, alpha test, reference, colour operation and fog. Layer 0 tests against
  // 8, layer 5 uses operation 5 (MODULATE2X) and layer 7 turns fog off. Layer 3 is never asked
  // for, yet it is drawn after layer 5 with operation 4, so it does not inherit the doubled
  // colour.
  EXPECT_EQ(seen, (std::vector<std::string>{"L0:1,8,4,1", "L5:0,0,5,1", "L3:0,0,4,1", "L7:0,0,4,0"}));
  EXPECT_EQ(render_state(D3DRS_ALPHATESTENABLE), 0u);
  EXPECT_EQ(colour_op(), uint32_t(D3DTOP_MODULATE));
  EXPECT_EQ(render_state(D3DRS_FOGENABLE), 1u);
}

}  // namespace
