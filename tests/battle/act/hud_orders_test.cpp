/*
 * Calls the bodies of HUD orders directly, with a counting node as their start, and judges them by
 * how many commands they push and which node they return. Returning the start itself means that
 * later orders need not wait; another node means that they follow it. The burnt item is judged by
 * the waits it leaves on its tracks instead.
 */
#include <gtest/gtest.h>

#include "act_kit.h"
#include "battle/act/hud_orders.h"
#include "battle/act/tracks.h"

namespace {

namespace act = tobiro::battle::act;

class HudOrders : public act_kit::ActFixture {
 protected:
  // How many commands the body pushed after its start.
  int pushed_by(act::toppable_t& order)
  {
    auto start = std::make_shared<act_kit::counting_node_t>();
    EXPECT_EQ(order.body(stage, start), start) << "holds nothing up";
    return start->pushed;
  }
};

TEST_F(HudOrders, PopsOfAnHpChangeThatShowsNothing)
{
  act::hp_change_t none{.old_value = 10.0, .new_value = 10.0, .max_hp = 20.0};
  act::hp_change_t hurt{.old_value = 10.0, .new_value = 4.0, .max_hp = 20.0, .delta = -6.0};
  act::pop_hp_t pop(5);
  pop.change = none;
  EXPECT_EQ(pushed_by(pop), 1) << "a 0 still pops";
  // One order object is reused and its fields are switched on in turn, so each count is the
  // previous one plus the newly enabled part.
  act::change_hp_t change(5);
  change.pop = true;
  change.change = none;
  EXPECT_EQ(pushed_by(change), 1) << "only the footer for a 0";
  change.change = hurt;
  EXPECT_EQ(pushed_by(change), 2) << "the footer and the pop";
  change.is_player = true;
  EXPECT_EQ(pushed_by(change), 3) << "and the player's gauge";
}

TEST_F(HudOrders, LevelChangeEndsByItsCase)
{
  act::change_lv_t player(5);
  player.is_player = true;
  auto level_start = std::make_shared<act_kit::counting_node_t>();
  EXPECT_NE(player.body(stage, level_start), level_start) << "later orders follow the gauge";
  EXPECT_EQ(level_start->pushed, 1) << "level, gauge and footer in one chain";

  auto keep = std::make_shared<int>(0);
  std::weak_ptr<int> watched = keep;
  act::change_lv_t focused(5);
  focused.focus_unit = -1;
  // The order takes over the last reference, so the weak pointer can expire only once the order's
  // side has let go.
  focused.keep = std::move(keep);
  auto start = std::make_shared<act_kit::counting_node_t>();
  EXPECT_NE(focused.body(stage, start), start) << "later orders wait for the focus";
  EXPECT_FALSE(watched.expired()) << "held until the commands have run";
  // Up to here nothing has run: the body just hung its commands on the start, which now goes to
  // the driver.
  stage.driver()->push(std::shared_ptr<tobiro::driver::node_t>(start));
  frames(45);
  EXPECT_TRUE(watched.expired());
}

TEST_F(HudOrders, BurntItemPopsAtItsTimePoint)
{
  act::timing_record_t timing;
  timing.t1 = 0.3;
  timing.t8 = 1.0;
  act::action_waits_t tracks = act::make_tracks(stage, stage.driver()->push(stage.make_wait_time(0.0)));
  act::burn_item_t<3> burn;
  // Both runs share one set of tracks, so their waits gather in the same list, one at t1 and one
  // at t8.
  EXPECT_TRUE(burn.run(stage, tracks, timing));
  burn.selector = 7;
  burn.run(stage, tracks, timing);
  std::vector<double> delays;
  for (const auto& [delay, wait] : tracks.cue_waits.waits) delays.push_back(delay);
  EXPECT_EQ(delays, (std::vector<double>{0.3, 1.0}));
}

}  // namespace
