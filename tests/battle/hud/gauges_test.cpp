/*
 * Checks the cockpit's HP, DP, MP and TP gauges and the valet panels below them. Values are
 * clamped when they are set, and most then roll to their target as frames pass. Adding, linking or
 * removing a valet starts a shared relocation, which moves the panels into their rows and brings
 * the DP panel in or out. The cockpit holds the relocater and the DP panel weakly, so the tests
 * see their end as an expired pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/hud/cockpit.h"
#include "battle/hud/hp_drawers.h"
#include "battle/hud/party_drawers.h"
#include "battle/hud/valet_relocater.h"
#include "gauge_world.h"
#include "runtime/core.h"
#include "runtime/widget/boxes.h"
#include "runtime/widget/image_box.h"

namespace {

using gauge_world::GaugeFixture;
using tobiro::Interface::dp_drawer_t;
using tobiro::Interface::gauge_status_t;

constexpr std::uint32_t kNormal = 0xFF36C100u;
constexpr std::uint32_t kLow = 0xFFF2BE17u;

class Gauges : public GaugeFixture {
 protected:
  // The maximum MP of 5 gives the five pips that the MP test counts.
  void setup(double hp, double max_hp) { cockpit.setup_gauges(7, 3, {hp, 2, 5}, {max_hp, 5, 9}, 4); }
  // Rounding in the summed time can add a frame, so this suits waiting for a motion to finish, not
  // measuring an exact moment.
  void frames(double seconds)
  {
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) frame(1.0 / 60.0);
  }
};

TEST_F(Gauges, CommandsBeforeTheSetUpFindNoGauge)
{
  cockpit.add_valet_panel(0, 1, true, 10, 10);
  cockpit.remove_valet_panel(11, true);
  cockpit.link_valet_panel(100, 1, false, 11, true);
  EXPECT_FALSE(cockpit.player_gauge);
  EXPECT_TRUE(cockpit.valet_panels.empty());
  EXPECT_TRUE(cockpit.valet_relocater.expired());
}

TEST_F(Gauges, HitPointsAreClampedIntoTheirRange)
{
  const struct {
    double hp, max;
    // Fractions are cut off, so 40.9 of 80.5 shows as 40 of 80. NaN counts as 0, and the maximum
    // does not go below 1.
    int shown, max_shown;
  } cases[] = {{0, 0, 0, 1}, {150, 100, 100, 100}, {-5, 100, 0, 100}, {40.9, 80.5, 40, 80}, {NAN, NAN, 0, 1}};
  for (const auto& c : cases) {
    setup(c.hp, c.max);
    const auto& panel = *cockpit.player_gauge;
    EXPECT_EQ(panel.max_hp, c.max_shown) << c.hp << " / " << c.max;
    EXPECT_EQ(panel.hp.shown, c.shown) << c.hp << " / " << c.max;
    EXPECT_EQ(panel.gauge->value(), c.shown);
    EXPECT_EQ(panel.gauge->maximum(), c.max_shown);
  }
}

TEST_F(Gauges, TheBarTurnsToTheLowColourOnceTheRolledHpFallsBelowTheRatio)
{
  setup(100, 100);
  auto& panel = *cockpit.player_gauge;
  EXPECT_EQ(panel.gauge->color(), kNormal);
  EXPECT_TRUE(panel.set_hp(25, 100, false));
  // No frame has run, so the bar has not reached 25 yet. The repeat still reports no change
  // because it is compared with the target, not the rolled value.
  EXPECT_FALSE(panel.set_hp(25, 100, false));
  frames(3.0);
  EXPECT_EQ(panel.gauge->value(), 25.0);
  EXPECT_EQ(panel.gauge->color(), kNormal);  // 0.25 is not below 0.25
  // 24 of 100 is 0.24, the first whole value under the ratio; the immediate set skips the roll.
  panel.set_hp(24, 100, true);
  frame(1.0 / 60.0);
  EXPECT_EQ(panel.gauge->value(), 24.0);
  EXPECT_EQ(panel.gauge->color(), kLow);
}

TEST_F(Gauges, DpShowsOneBarPerThirdOfItsLimit)
{
  const auto dp = tobiro::pre_shared::make<dp_drawer_t>(*core, 1.0);
  const struct {
    // The value is capped at 99, so one bar stands for 33 points: 33 still fits the first, 34
    // needs a second and 67 a third. Zero keeps one bar.
    int value, bars;
  } cases[] = {{0, 1}, {1, 1}, {33, 1}, {34, 2}, {66, 2}, {67, 3}, {99, 3}, {150, 3}};
  for (const auto& c : cases) {
    dp->set_dp(c.value, true);
    EXPECT_EQ(dp->top_bar() + 1, c.bars) << c.value;
    for (int j = 0; j < 3; ++j) EXPECT_EQ(dp->bars[j]->alpha(), j < c.bars ? 1.0 : 0.0) << c.value << " bar " << j;
    EXPECT_EQ(dp->segments[8]->value(), std::min(c.value, 99));
  }
  // The front bar of three is at full scale in front of the base point.
  EXPECT_EQ(dp->bars[2]->position().x, 63.0f);
  EXPECT_EQ(dp->bars[0]->scale().x, 0.8f);
}

TEST_F(Gauges, MpPipsZigZagAndShowTheCurrentPoints)
{
  setup(10, 10);
  const auto& mp = *cockpit.mp_gauge;
  ASSERT_EQ(mp.pips.size(), 5u);
  const D3DXVECTOR2 at[] = {{109, 9}, {120, 21}, {131, 9}, {142, 21}, {153, 9}};
  for (std::size_t a = 0; a < 5; ++a) {
    EXPECT_EQ(mp.pips[a]->position().x, at[a].x) << a;
    EXPECT_EQ(mp.pips[a]->position().y, at[a].y) << a;
  }
}

TEST_F(Gauges, MpAndTpAreClampedToTheirMaxima)
{
  setup(10, 10);
  auto& mp = *cockpit.mp_gauge;
  auto& tp = *cockpit.tp_gauge;
  const struct {
    // A negative maximum counts as 0 and leaves no pips; the last case grows the row from none to
    // six.
    int value, max, shown, max_shown;
  } cases[] = {{9, 5, 5, 5}, {-1, 5, 0, 5}, {3, -2, 0, 0}, {4, 6, 4, 6}};
  for (const auto& c : cases) {
    mp.set_mp(c.value, c.max, true);
    EXPECT_EQ(mp.mp, c.shown) << c.value << " of " << c.max;
    EXPECT_EQ(mp.pips.size(), std::size_t(c.max_shown));
    tp.set_tp(c.value, c.max, true);
    EXPECT_EQ(tp.roll.target, c.shown) << c.value << " of " << c.max;
  }
}

// A maximum from a save or a script may be as large as an int holds: the
// panel shows the pips that fit on the screen, the number the whole value.
TEST_F(Gauges, AHugeMpMaximumShowsTheScreensPipsAndTheWholeNumber)
{
  setup(10, 10);
  auto& mp = *cockpit.mp_gauge;
  const struct {
    int value, max;
    // Pips are 11 apart from x 109, in a panel at x 280. The 81st sits at 280 + 109 + 80 * 11 =
    // 1269, and an 82nd would start at 1280, just off the screen.
    std::size_t pips;
  } cases[] = {{80, 80, 80}, {81, 81, 81}, {82, 82, 81}, {INT32_MAX, INT32_MAX, 81}, {INT32_MAX - 1, INT32_MAX, 81}};
  for (const auto& c : cases) {
    mp.set_mp(c.value, c.max, true);
    EXPECT_EQ(mp.mp, c.value);
    ASSERT_EQ(mp.pips.size(), c.pips) << c.max;
    EXPECT_LT(280.0f + mp.pips.back()->position().x, 1280.0f) << c.max;
  }
  frame(1.0 / 60.0);
  // The number is not capped with the pips; a double holds any 32-bit integer exactly.
  EXPECT_EQ(mp.roll.shown, double(INT32_MAX - 1));
}

TEST_F(Gauges, AnMpFlashLastsThreeQuartersOfASecond)
{
  setup(10, 10);
  const std::size_t owned = core->owned.size();
  cockpit.mp_gauge->mp_flash(1, *core);
  EXPECT_EQ(core->owned.size(), owned + 1);
  frame(0.5);
  EXPECT_EQ(core->owned.size(), owned + 1);
  frame(0.25);
  EXPECT_EQ(core->owned.size(), owned);
}

TEST_F(Gauges, UpdatingAPlacedValetChangesItsNumbersWithoutARelocation)
{
  setup(10, 10);
  cockpit.add_valet_panel(11, 1, true, 10, 20);
  frame();
  // Unit 11 already has a panel, so this call updates it in place, and the lower HP becomes the
  // target of a roll.
  cockpit.add_valet_panel(11, 9, false, 5, 20);
  EXPECT_TRUE(cockpit.valet_relocater.expired());
  const auto panel = cockpit.find_valet_panel(11);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->level, 9);
  EXPECT_EQ(panel->hp.target, 5);
  EXPECT_EQ(panel->position.y, 78.0f);
}

TEST_F(Gauges, ThreeValetsAddedInOneFrameMakeOneRelocation)
{
  setup(10, 10);
  cockpit.add_valet_panel(11, 1, false, 10, 10);
  // Kept as a bare pointer for comparing identity only, so the test does not prolong the
  // relocater's life.
  const tobiro::Interface::valet_relocater_t* relocater = cockpit.valet_relocater.lock().get();
  ASSERT_TRUE(relocater);
  cockpit.add_valet_panel(12, 1, false, 10, 10);
  cockpit.add_valet_panel(13, 1, false, 10, 10);
  EXPECT_EQ(cockpit.valet_relocater.lock().get(), relocater);
  // Linking the last valet with a key puts it first.
  cockpit.link_valet_panel(100, 5, false, 13, false);
  EXPECT_EQ(cockpit.valet_relocater.lock().get(), relocater);
  // The DP panel is not created by the add itself; it appears while the relocation runs.
  EXPECT_TRUE(cockpit.dp_gauge.expired());
  frames(4.0);
  EXPECT_TRUE(cockpit.valet_relocater.expired());
  const auto dp = cockpit.dp_gauge.lock();
  ASSERT_TRUE(dp);
  EXPECT_EQ(dp->position.x, 0.0f);
  EXPECT_EQ(dp->position.y, 50.0f);
  EXPECT_EQ(dp->state, dp_drawer_t::kShown);
  // Rows start at 78 and are 26 apart. The linked valet 13 comes first, and the others keep the
  // order in which they were added.
  const std::pair<int, float> rows[] = {{13, 78.0f}, {11, 104.0f}, {12, 130.0f}};
  for (const auto& [unit, y] : rows) {
    const auto panel = cockpit.find_valet_panel(unit);
    ASSERT_TRUE(panel) << unit;
    EXPECT_EQ(panel->position.x, 0.0f) << unit;
    EXPECT_EQ(panel->position.y, y) << unit;
  }
  EXPECT_EQ(cockpit.find_linked_valet_panel(100), cockpit.find_valet_panel(13));
}

TEST_F(Gauges, TheDpPanelLeavesAfterTheLastValet)
{
  setup(10, 10);
  cockpit.add_valet_panel(11, 1, true, 10, 10);
  frame();
  ASSERT_FALSE(cockpit.dp_gauge.expired());
  cockpit.remove_valet_panel(11, false);
  // The panel can no longer be found right after the removal, before any frame has moved the rest.
  EXPECT_FALSE(cockpit.find_valet_panel(11));
  frame(1.0 / 60.0);
  const std::weak_ptr<dp_drawer_t> weak = cockpit.dp_gauge;
  {
    // The strong reference lives only in this block; held any longer, it would keep the panel from
    // expiring in the loop below.
    const auto dp = weak.lock();
    ASSERT_TRUE(dp);
    // While the panel is leaving, its state counts down in seconds: 0.1 less 0.05 is still
    // positive, and a further 0.06 stops at 0 instead of going negative.
    EXPECT_DOUBLE_EQ(dp->state, 0.1);
    frame(0.05);
    EXPECT_GT(dp->state, 0.0);
    frame(0.06);
    EXPECT_EQ(dp->state, 0.0);
  }
  // The limit of 300 frames, five seconds, makes a panel that never leaves fail the test instead
  // of hanging it.
  for (int i = 0; i < 300 && !weak.expired(); ++i) frame(1.0 / 60.0);
  EXPECT_TRUE(weak.expired());
}

TEST_F(Gauges, AnImmediateRelocationHidesTheDpPanelAtOnce)
{
  setup(10, 10);
  cockpit.add_valet_panel(11, 1, true, 10, 10);
  frame();
  // With the immediate flag the countdown is skipped, so two frames are enough for the panel to be
  // gone.
  cockpit.remove_valet_panel(11, true);
  frame();
  frame();
  EXPECT_TRUE(cockpit.dp_gauge.expired());
}

}  // namespace
