// The HUD commands: they change nothing until a driver runs them, then
// reach the gauges with the values they copied when they were made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/hud/alarm_overlays.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/hp_drawers.h"
#include "battle/hud/hud_commands.h"
#include "battle/hud/party_drawers.h"
#include "battle/hud/radar.h"
#include "battle/hud/scope.h"
#include "battle/stage/command_nodes.h"
#include "gauge_world.h"
#include "runtime/core.h"
#include "runtime/widget/image_box.h"

namespace {

namespace command = tobiro::Interface::hud_command;

// Stands in for the keyed effects and turns a call to set into one line of text, such as "3 on
// restart" for key 3 switched on with a restart. Comparing the whole vector checks order and
// number of calls together; the actor passed in is not recorded.
struct keyed_recorder_t : tobiro::Interface::keyed_effects_t {
  void set(tobiro::Interface::actor_t&, std::int32_t key, bool on, bool restart) override
  {
    lines.push_back(std::to_string(key) + (on ? " on" : " off") + (restart ? " restart" : ""));
  }
  std::vector<std::string> lines;
};

class HudCommands : public gauge_world::GaugeFixture {
 protected:
  // The 2 in the first triple is the MP that the first test reads back before its commands run, so
  // changing these numbers changes that test too.
  HudCommands() { cockpit.setup_gauges(7, 3, {10, 2, 5}, {10, 5, 9}, 4); }
  // Running a command is followed by one frame, so the assertions after it see the state once both
  // are done.
  void run_now(const command::command_t& c)
  {
    run(c);
    frame();
  }
  keyed_recorder_t keyed;
  // Declared after keyed, so it is built later and destroyed first: the recorder outlives the
  // install that refers to it. Swapping the two members would break that.
  scoped_install<tobiro::Interface::keyed_effects_t> keyed_installed{tobiro::Interface::keyed_effects(), keyed};
};

TEST_F(HudCommands, NothingChangesUntilTheCommandRuns)
{
  std::u16string text = u"Crow waits.";
  const auto mp = command::update_mp_gauge(stage, 4, 6);
  const auto log = command::log(stage, 3, text);
  const auto markers = command::set_marker_mode(stage, 5);
  // The source string changes after the log command was made but before it runs. The history must
  // still read "Crow waits.", which holds only if the command took its own copy.
  text = u"changed";
  frame();
  EXPECT_EQ(cockpit.mp_gauge->mp, 2);
  EXPECT_TRUE(cockpit.log_history.empty());
  EXPECT_EQ(impl.marker_mode, 0);
  run_now(mp);
  run_now(log);
  run_now(markers);
  EXPECT_EQ(impl.marker_mode, 5);
  EXPECT_EQ(cockpit.mp_gauge->mp, 4);
  EXPECT_EQ(cockpit.mp_gauge->max_mp, 6);
  ASSERT_EQ(cockpit.log_history.size(), 1u);
  EXPECT_EQ(cockpit.log_history[0].text.view(), u"Crow waits.");
}

TEST_F(HudCommands, MpIsShownWithinItsRange)
{
  // The maximum is limited first and the value then held between 0 and that result. 150 of 100
  // shows 100 and -5 shows 0; a maximum of -1 becomes 0, which in turn pulls the 5 down to 0.
  const struct {
    int mp, max, shown, max_shown;
  } cases[] = {{150, 100, 100, 100}, {-5, 100, 0, 100}, {5, -1, 0, 0}};
  for (const auto& c : cases) {
    run_now(command::update_mp_gauge(stage, c.mp, c.max));
    EXPECT_EQ(cockpit.mp_gauge->mp, c.shown) << c.mp << " of " << c.max;
    EXPECT_EQ(cockpit.mp_gauge->max_mp, c.max_shown) << c.mp << " of " << c.max;
    // The rolling number must head for the limited value as well, or it would roll past what mp
    // reports.
    EXPECT_EQ(cockpit.mp_gauge->roll.target, c.shown);
  }
}

// The flash of pip n sits where the pips zig-zag.
TEST_F(HudCommands, MpFlashesAtTheirPips)
{
  // Pip n sits at x = 109 + 11n, with y at 9 for even n and 21 for odd n; pip 3 is therefore at
  // 142, 21.
  const D3DXVECTOR2 at[] = {{109, 9}, {120, 21}, {131, 9}, {142, 21}};
  for (int n = 0; n < 4; ++n) {
    run_now(command::mp_flash(stage, n));
    std::shared_ptr<tobiro::widget::image_box_t> flash;
    // The gauge hands out weak entries of several kinds, so the flash is picked out as an image
    // box of priority 3. If more than one matched, the last would win.
    cockpit.mp_gauge->for_each_entry([&](auto& ptr, auto*) {
      auto box = std::dynamic_pointer_cast<tobiro::widget::image_box_t>(ptr.lock());
      if (box && box->priority == 3) flash = box;
    });
    ASSERT_TRUE(flash) << n;
    EXPECT_EQ(flash->position().x, at[n].x) << n;
    EXPECT_EQ(flash->position().y, at[n].y) << n;
    // A full second passes before the next pip, so that a flash left from this round is not taken
    // for the next one.
    frame(1.0);
  }
}

// With the share 0.3 the mark shows at 29 and not at 31; the left side
// keeps its truncation, so 29 counts as 28 against a share of 0.28.
TEST_F(HudCommands, TheTpMarkFollowsTheConfiguredShare)
{
  add_actor(21, 0.0f, 0.0f, 0.0f);
  run_now(command::update_tp_gauge(stage, 21, 29, 100, true));
  run_now(command::update_tp_gauge(stage, 21, 31, 100, false));
  // No actor was added under 22, so this call leaves no line in the recorder, which ends with the
  // two lines from actor 21.
  run_now(command::update_tp_gauge(stage, 22, 31, 100, false));
  EXPECT_EQ(keyed.lines, (std::vector<std::string>{"3 on restart", "3 off"}));
  EXPECT_EQ(cockpit.tp_gauge->roll.target, 31);
  struct row {
    int tp;
    float share;
    bool mark;
  };
  // The limit itself still counts: 30 against 0.3 gives the mark and 31 does not. A negative value
  // against a share of 0 gives it too.
  for (const row r : {row{29, 0.3f, true}, row{30, 0.3f, true}, row{31, 0.3f, false}, row{29, 0.28f, true},
                      row{30, 0.28f, false}, row{-5, 0.0f, true}})
    EXPECT_EQ(tobiro::Interface::tp_mark(r.tp, r.share), r.mark) << r.tp << " " << r.share;
}

// As the game plays it, the TP mark is the figure's looped motion of key
// 3: kept while the mark stays, made anew on a restart, gone once off.
class TpMarkFigure : public gauge_world::GaugeFixture {};

// Unlike HudCommands, this fixture installs no recorder, so the commands act on the actor's own
// looped motions.
TEST_F(TpMarkFigure, TheMarkIsALoopedMotionOfTheFigure)
{
  const auto actor = add_actor(21, 0.0f, 0.0f, 0.0f);
  // A missing motion table and a table without key 3 both give null, so null simply means that no
  // mark is present.
  const auto mark = [&]() -> std::shared_ptr<void> {
    if (!actor->looped_motions) return nullptr;
    const auto found = actor->looped_motions->find(3);
    return found == actor->looped_motions->end() ? nullptr : found->second;
  };
  run(command::update_tp_gauge(stage, 21, 29, 100, false));
  frame();
  // Keeping this pointer holds the first motion alive, so a later one cannot be allocated at the
  // same address. That makes the pointer comparisons below a sound test of old against new.
  const std::shared_ptr<void> first = mark();
  ASSERT_NE(first, nullptr);
  run(command::update_tp_gauge(stage, 21, 29, 100, false));
  frame();
  EXPECT_EQ(mark(), first) << "kept while the mark stays";
  run(command::update_tp_gauge(stage, 21, 29, 100, true));
  frame();
  EXPECT_NE(mark(), first) << "a restart makes it anew";
  EXPECT_NE(mark(), nullptr);
  run(command::update_tp_gauge(stage, 21, 31, 100, false));
  frame();
  EXPECT_EQ(mark(), nullptr);
}

TEST_F(HudCommands, ACancelledLogLineWritesNothing)
{
  // The flag is shared with the command and turned on after the command is made, so it has to be
  // read when the line runs and not when it is created.
  auto cancel = std::make_shared<bool>(false);
  const auto line = command::log_ex(stage, 1, u"Crow flees.", {}, cancel);
  *cancel = true;
  run_now(line);
  EXPECT_TRUE(cockpit.log_history.empty());
}

TEST_F(HudCommands, ValetCommandsFindTheirPanels)
{
  // The panel answers to two numbers: 11 finds it directly and 100 finds it through its link. The
  // commands below use one or the other, so mixing them up would miss the panel.
  run_now(command::add_valet_cockpit(stage, 100, 11, 2, 10, 20, 1, false));
  const auto panel = cockpit.find_valet_panel(11);
  ASSERT_TRUE(panel);
  EXPECT_EQ(cockpit.find_linked_valet_panel(100), panel);
  run_now(command::set_valet_level(stage, 100, 5));
  run_now(command::update_valet_panel(stage, 11, 4, 20));
  // Nothing was added under 0, so the 9 must go nowhere and the level stays at the 5 set through
  // 100.
  run_now(command::set_valet_panel_level(stage, 0, 9));
  EXPECT_EQ(panel->level, 5);
  EXPECT_EQ(panel->hp.target, 4);
  run_now(command::relocate_valets(stage));
  EXPECT_TRUE(cockpit.valet_relocater.expired());
}

// The screen effects start when their commands run; a ripple reset lets
// the kind pulse again.
TEST_F(HudCommands, ScreenEffectCommandsReachTheCockpit)
{
  const auto holder = std::make_shared<int>(0);
  const auto scope = command::scope(stage, 7, holder, true);
  const auto loss = command::loss(stage, true, true);
  const auto ripples = command::reset_ripples(stage, 3);
  EXPECT_TRUE(cockpit.scope_effect.expired());
  run_now(ripples);
  run_now(scope);
  run_now(loss);
  const auto mask = cockpit.scope_effect.lock();
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->size, 7);
  EXPECT_FALSE(cockpit.loss_effect.expired());
  cockpit.set_radar_mode(2);
  // The count is set by hand, so the zero read afterwards can come only from the reset.
  cockpit.radar->ripple_counts[3] = 4;
  run_now(command::reset_ripples(stage, 3));
  EXPECT_EQ(cockpit.radar->ripple_counts[3], 0);
}

// Off lets the overlay fade out; an on while it fades takes it up again.
TEST_F(HudCommands, AlarmCommandsStartEndAndReuseTheirOverlay)
{
  // Both overlays go through the same steps; the lambdas make a new command at each call and look
  // the overlay up afresh.
  for (const bool anacoustic : {false, true}) {
    const auto on = [&] { return anacoustic ? command::anacoustic(stage, true) : command::alert(stage, true); };
    const auto off = [&] { return anacoustic ? command::anacoustic(stage, false) : command::alert(stage, false); };
    const auto running = [&]() -> std::shared_ptr<tobiro::Interface::override_image_t> {
      if (anacoustic) return cockpit.anacoustic.lock();
      return cockpit.alert.lock();
    };
    // Switching off with nothing running must not create an overlay just to fade it.
    run_now(off());
    EXPECT_FALSE(running());
    run_now(on());
    const auto first = running();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->held);
    run_now(off());
    EXPECT_FALSE(first->held);
    // Off clears held but leaves the overlay active while it fades. The next on depends on this,
    // since it has to find the same object still running.
    EXPECT_TRUE(first->active());
    run_now(on());
    EXPECT_EQ(running(), first);
    EXPECT_TRUE(first->held);
  }
}

}  // namespace
