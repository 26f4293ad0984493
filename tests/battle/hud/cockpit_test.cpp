#include <gtest/gtest.h>

#include <cmath>

#include "backends/field_model.h"
#include "backends/render_state.h"
#include "battle/hud/alarm_overlays.h"
#include "battle/hud/caption_drawer.h"
#include "battle/hud/cockpit_parts.h"
#include "battle/hud/hud_commands.h"
#include "battle/hud/party_drawers.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/hud/pop_any.h"
#include "battle/hud/invert_hook.h"
#include "battle/hud/manual_draw.h"
#include "battle/hud/battle_stage.h"
#include "battle/kit/hud_kit.h"
#include "runtime/three_d.h"
#include "script/scene/operation_guides.h"
#include "runtime/widget/draw_support.h"

namespace {

using battle_kit::HudFixture;
using Lines = std::vector<std::string>;

TEST_F(HudFixture, TheStageMakesItsCockpitEmpty)
{
  ASSERT_EQ(impl.cockpit.get(), impl.cockpit_ptr);
  EXPECT_EQ(cockpit.stage, &impl);
  EXPECT_EQ(cockpit.core, core.get());
  EXPECT_TRUE(cockpit.log_shown);
  EXPECT_FALSE(cockpit.player_gauge);
  EXPECT_EQ(cockpit.dp_value, 0);
  EXPECT_TRUE(tobiro::widget::blurred_background);
}

// The screen shows the strongest request; every change while one is
// active replaces the darkening, and the last removal ends it.
TEST_F(HudFixture, DarkRequestsShowTheStrongestLevel)
{
  cockpit.set_dark(0.5f, 'A');
  cockpit.set_dark(0.8f, 'B');
  EXPECT_EQ(effects.lines, (Lines{"dark 0.5", "end 0.5", "dark 0.8"}));
  cockpit.set_dark(0.0f, 'B');
  EXPECT_EQ(effects.lines, (Lines{"dark 0.5", "end 0.5", "dark 0.8", "end 0.8", "dark 0.5"}));
  cockpit.set_dark(0.0f, 'A');
  EXPECT_EQ(effects.lines.back(), "end 0.5");
  EXPECT_FALSE(cockpit.dark_requests);
  EXPECT_TRUE(cockpit.dark.expired());
}

TEST_F(HudFixture, ARepeatedKeyReplacesItsLevel)
{
  cockpit.set_dark(0.8f, 7);
  cockpit.set_dark(0.3f, 7);
  EXPECT_EQ(effects.lines.back(), "dark 0.3");
  ASSERT_TRUE(cockpit.dark_requests);
  EXPECT_EQ(cockpit.dark_requests->size(), 1u);
  cockpit.set_dark(-1.0f, 9);
  EXPECT_EQ(effects.lines.back(), "dark 0.3");
}

TEST_F(HudFixture, RemovingWithoutRequestsOnlyEndsARunningDarkening)
{
  cockpit.set_dark(0.0f, 1);
  EXPECT_TRUE(effects.lines.empty());
  EXPECT_FALSE(cockpit.dark_requests);
}

}  // namespace

namespace {

// The hook puts the layer's draw hook on every field object and holds the
// layer's inverted-colour state alive; later requests share it.
TEST_F(HudFixture, TheInvertHookInvertsTheFieldObjectsWhileHeld)
{
  tobiro::core::has_3d_t::implement_t& raw = *layer.raw;
  raw.field_objects.push_back(new CModel());
  std::shared_ptr<void> first = tobiro::Interface::cockpit_invert_hook(layer);
  EXPECT_EQ(raw.field_objects[0]->draw_callback, &tobiro::core::has_3d_t::implement_t::field_object_draw_hook);
  EXPECT_EQ(raw.field_objects[0]->draw_user, &raw);
  EXPECT_EQ(raw.invert.lock(), first);
  std::shared_ptr<void> second = tobiro::Interface::cockpit_invert_hook(layer);
  EXPECT_EQ(second, first);
  first.reset();
  second.reset();
  EXPECT_TRUE(raw.invert.expired());
}

}  // namespace

namespace {

// The battle system's cockpit over the system's stage: a log line waits
// for the chain before it, a dark request and the guide act at once.
class CockpitParts : public battle_kit::hud_maker_installed_t, public ::testing::Test {
 protected:
  CockpitParts()
      : core(tobiro::pre_shared::make<battle_kit::stage_core_t>(&layer)),
        events(core.get()),
        stage(std::make_shared<tobiro::battle::battle_stage_t>(*core, &layer, &events)),
        parts(stage),
        cockpit(*stage->stage.impl->cockpit_ptr)
  {
  }
  void frames(int n)
  {
    tobiro::inputter::state_t state;
    state.dt = state.input_dt = 1.0 / 30.0;
    state.live = state.enabled = state.on_top = true;
    for (int i = 0; i < n; ++i) core->advancers.advance_pass(state);
  }

  tobiro::core::has_3d_t layer;
  std::shared_ptr<battle_kit::stage_core_t> core;
  tobiro::core::scenario_bridge_t events;
  std::shared_ptr<tobiro::battle::stage_parts_t> stage;
  tobiro::battle::cockpit_parts_t parts;
  tobiro::Interface::cockpit_t& cockpit;
};

TEST_F(CockpitParts, LogLinesWaitForTheSystemsChain)
{
  stage->wait_time(0.5);
  parts.log(u" The floor trembles. ");
  frames(5);
  EXPECT_TRUE(cockpit.log_history.empty());
  frames(15);
  ASSERT_EQ(cockpit.log_history.size(), 1u);
  EXPECT_EQ(cockpit.log_history[0].text.view(), u"The floor trembles.");
}

// A line the system logs after an action's own lines (the youkon a fall
// leaves) follows them in the history, which sorts by action serial.
TEST_F(CockpitParts, LogLinesFollowTheLinesOfTheActionInHand)
{
  const std::uint32_t saved = tobiro::battle::logic::action_serial;
  tobiro::battle::logic::action_serial = 41;
  cockpit.write_log(40, u"Ren steps forward.", {});
  cockpit.write_log(41, u"Warden takes 77 damage.", {});
  parts.log(u"Gained 3 youkon.");
  frames(2);
  tobiro::battle::logic::action_serial = saved;
  const auto& sorted = cockpit.sorted_log();
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[1].text.view(), u"Warden takes 77 damage.");
  EXPECT_EQ(sorted[2].text.view(), u"Gained 3 youkon.");
  EXPECT_EQ(sorted[2].serial, 41u);
}

TEST_F(CockpitParts, DarkRequestsAndTheGuideActAtOnce)
{
  parts.dark(1, 0.75f);
  EXPECT_EQ(effects.lines, (Lines{"dark 0.7"}));
  tobiro::Interface::set_operation_guide(true, NAN, 0.0);
  parts.set_operation_guide_now();
  auto& guide = dynamic_cast<tobiro::Interface::manual_draw_t&>(*operation_guide_list().back());
  EXPECT_FALSE(guide.showing);
  operation_guide_list().clear();
}

// The floor's name shows while the opening holds its token, and fades out
// once the token goes; the command itself keeps nothing up.
TEST_F(CockpitParts, TheFloorCaptionShowsWhileTheOpeningHoldsItsToken)
{
  cockpit.setup_gauges(7, 3, {100.0, 2, 5}, {100.0, 5, 9}, 1);
  auto token = std::make_shared<int>(0);
  parts.floor_caption(1, u"Cellar", token);
  frames(20);
  const tobiro::Interface::caption_drawer_t& caption = *cockpit.caption_drawers[0];
  ASSERT_EQ(caption.items.size(), 1u);
  EXPECT_EQ(*caption.items[0].texts[0], u"Cellar");
  EXPECT_NE(caption.state, tobiro::Interface::caption_drawer_t::idle);
  token.reset();
  frames(30);
  EXPECT_EQ(caption.state, tobiro::Interface::caption_drawer_t::idle);
}

// The alarm screens at a floor's opening wait their turn in the chain like
// every other request, then pulse while they are held.
TEST_F(CockpitParts, TheAlarmScreensWaitForTheSystemsChain)
{
  stage->wait_time(0.5);
  parts.alert_banner(1);
  parts.anacoustic_banner(1);
  frames(5);
  EXPECT_TRUE(cockpit.alert.expired());
  EXPECT_TRUE(cockpit.anacoustic.expired());
  frames(15);
  ASSERT_FALSE(cockpit.alert.expired());
  ASSERT_FALSE(cockpit.anacoustic.expired());
  EXPECT_TRUE(cockpit.alert.lock()->held);
  EXPECT_TRUE(cockpit.anacoustic.lock()->held);
}

// The status values show the MP one lower; the raise fills the next pip
// with its flash, and does nothing at the limit.
TEST_F(CockpitParts, TheMpRaiseFillsThePipAfterTheStatusValues)
{
  cockpit.setup_gauges(7, 3, {100.0, 5, 5}, {100.0, 5, 9}, 1);
  const std::size_t owned = core->owned.size();
  parts.status_values(3);
  parts.mp_increase();
  frames(2);
  EXPECT_EQ(cockpit.mp_gauge->mp, 4);
  EXPECT_EQ(core->owned.size(), owned + 1) << "no flash over the filled pip";
  parts.status_values(5);
  parts.mp_increase();
  frames(2);
  EXPECT_EQ(cockpit.mp_gauge->mp, 5);
}

// A restored loss state shows its screen; the gained kotodama and youkon
// each pop up over their cell.
TEST_F(CockpitParts, TheLossScreenAndThePopUpsReachTheHud)
{
  parts.loss_banner(1, 1);
  const std::size_t owned = core->owned.size();
  parts.kotodama_popup(0x300001, {2, 3});
  parts.youkon_popup(2, {2, 3});
  frames(2);
  EXPECT_FALSE(cockpit.loss_effect.expired());
  std::size_t popups = 0;
  for (const auto& node : core->owned)
    popups += dynamic_cast<tobiro::Interface::POP_ANY::pop_any_t*>(node.get()) != nullptr;
  EXPECT_EQ(popups, 2u);
  EXPECT_GT(core->owned.size(), owned);
}

// Erasing a valet's actor slides its panel out, and the DP panel leaves
// with the last one; a unit without a panel changes nothing.
TEST_F(CockpitParts, ErasingAValetsActorRemovesItsPanelAndTheLastTakesTheDpPanel)
{
  cockpit.setup_gauges(7, 3, {100.0, 2, 5}, {100.0, 5, 9}, 1);
  parts.add_valet_panel(41, 1001, 30.0, 40.0);
  parts.add_valet_panel(42, 1002, 30.0, 40.0);
  frames(2);
  ASSERT_TRUE(cockpit.find_linked_valet_panel(41));
  ASSERT_FALSE(cockpit.dp_gauge.expired());
  stage->stage.impl->erase_actor(7);
  stage->stage.impl->erase_actor(41);
  frames(2);
  EXPECT_FALSE(cockpit.find_linked_valet_panel(41));
  EXPECT_TRUE(cockpit.find_linked_valet_panel(42));
  EXPECT_EQ(cockpit.dp_gauge.lock()->state, tobiro::Interface::dp_drawer_t::kShown);
  stage->stage.impl->erase_actor(42);
  frames(120);
  EXPECT_TRUE(cockpit.valet_panels.empty());
  EXPECT_TRUE(cockpit.dp_gauge.expired());
}

}  // namespace
