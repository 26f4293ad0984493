/*
 * Plays sub-orders on tracks with known time points and checks which wait each one hangs on, that
 * its contents are used once, and that modes and objects change at the right moment. The single
 * tests call play_suborder themselves and run the shared start afterwards; the last one sends a
 * whole action through run_orders. Held objects are followed with weak pointers, which expire when
 * the commands have released them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "act_kit.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/marker_suborders.h"
#include "battle/act/suborder_playback.h"
#include "battle/act/run_orders.h"
#include "battle/act/tracks.h"
#include "battle/act/visibility_suborders.h"
#include "battle/logic/actions/field_suborders.h"
#include "battle/logic/actions/floor_suborders.h"
#include "runtime/driver.h"

namespace {

namespace act = tobiro::battle::act;

// An action with t0 = 0.1, t1 = 0.2, t5 = 0.15, t2 = 0.3, t6 = 0.5,
// t3 = 0.7 and t8 = 1.0 on two tracks after one start node.
class TimedSubOrders : public act_kit::SubOrderFixture<act_kit::ActFixture> {
 protected:
  TimedSubOrders()
  {
    // No two of these values are equal, so a delay found on the tracks identifies the time point
    // it came from.
    timing.t0 = 0.1;
    timing.t5 = 0.15;
    timing.t1 = 0.2;
    timing.t2 = 0.3;
    timing.t6 = 0.5;
    timing.t3 = 0.7;
    timing.t8 = 1.0;
  }
};

TEST_F(TimedSubOrders, EachWaitsOnTheSharedWaitOfItsTimePoint)
{
  // Stands for the owner of the shown, faded and hidden entries. It has to live until the rows are
  // played, because an entry whose owner is gone is dropped.
  const auto owner = std::make_shared<int>(0);
  auto discard_at = [](std::int32_t anchor) {
    auto discard = std::make_unique<act::discard_object_so>();
    discard->variant = anchor;
    discard->object = std::make_shared<int>(0);
    return discard;
  };
  auto shows = std::make_unique<act::shows_so>();
  shows->time_point = 3;
  shows->entries.push_back({3, owner});
  auto hides = std::make_unique<act::hides_so>();
  hides->time_point = 5;
  hides->entries.push_back({3, 0.5, owner});
  auto objects = std::make_unique<act::discard_objects_so>();
  objects->anchor = 4;
  objects->objects.push_back(std::make_shared<int>(0));
  auto first_marker = std::make_unique<act::marker_so>();
  // Moves the marker from its usual t6 to t1; the table has a row for each.
  first_marker->at_first_time = true;
  auto detect = std::make_unique<act::update_detect_so>();
  auto radar = std::make_unique<act::touch_ladar_so>();
  radar->cells = {4, -1};
  auto update = std::make_unique<act::update_marker_t>();
  auto late_update = std::make_unique<act::update_marker_t>();
  // This half second does not appear in the delay the table expects. The update hangs on the wait
  // for t8, 1.0, and counts its own delay from there.
  late_update->delay = 0.5f;
  auto hide_marker = std::make_unique<act::hide_marker_t>();
  hide_marker->unit = 3;
  hide_marker->token = owner;

  struct row_t {
    const char* name;
    std::unique_ptr<act::suborder_t> suborder;
    std::vector<double> delays;
  };
  // The delays are compared exactly, hence expected values written as sums such as 0.2 - 0.1
  // rather than rounded. nextafter(0.2, 0.0) is the largest double below 0.2: a separate wait that
  // comes before the one at 0.2 without a visible gap.
  row_t rows[] = {
      {"anchor 0 is the start", discard_at(0), {0.0}},
      {"anchor 1 is t0", discard_at(1), {0.1}},
      {"anchor 2 is t5", discard_at(2), {0.15}},
      {"anchor 4 is t6", discard_at(4), {0.5}},
      {"anchor 6 is t3", discard_at(6), {0.7}},
      {"anchor 7 is t8", discard_at(7), {1.0}},
      {"anchor 8 is a thirtieth after t8", discard_at(8), {1.0 + 1.0 / 30.0}},
      {"an unknown anchor is the start", discard_at(9), {0.0}},
      {"actors shown at t1", std::move(shows), {0.2}},
      {"actors faded at t2", std::move(hides), {0.3}},
      {"a list released at t6", std::move(objects), {0.5}},
      {"a first-time marker at t1", std::move(first_marker), {0.2}},
      {"a marker at t6", std::make_unique<act::marker_so>(), {0.5}},
      {"the blind mode at t6", std::make_unique<act::marker_blind_so>(), {0.5}},
      {"the scope at t6", std::make_unique<act::scope_so>(), {0.5}},
      {"a hug begins at t1", std::make_unique<act::begin_hug_so>(), {0.2}},
      {"a detection just before t1", std::move(detect), {std::nextafter(0.2, 0.0)}},
      {"a radar touch just before t2", std::move(radar), {std::nextafter(0.3, 0.0)}},
      {"a marker reset at t1", std::make_unique<act::reset_marker_t>(), {0.2}},
      {"a marker update at t1", std::move(update), {0.2}},
      {"a delayed marker update after t8", std::move(late_update), {1.0}},
      {"a marker hidden 0.1 s before t1", std::move(hide_marker), {0.2 - 0.1}},
  };
  for (row_t& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(delays_of(*row.suborder), row.delays);
  }
  // Kept out of the table because its wait is not among the cue waits; the second argument has it
  // looked up elsewhere, and the last check confirms that the cue list stayed empty.
  act::end_hug_so end_hug;
  EXPECT_EQ(delays_of(end_hug, true), std::vector<double>{0.2});
  EXPECT_TRUE(tracks.cue_waits.waits.empty());
}

TEST_F(TimedSubOrders, EarlyMomentsNeverGoBelowTheStart)
{
  // A negative t1 is held at the start, giving 0.0 and not -0.3.
  timing.t1 = -0.3;
  act::begin_hug_so hug;
  EXPECT_EQ(delays_of(hug), std::vector<double>{0.0});
  // The marker hides 0.1 s before t1, which would be -0.05 here and is held at 0.0 as well.
  timing.t1 = 0.05;
  act::hide_marker_t hide;
  const auto owner = std::make_shared<int>(0);
  hide.token = owner;
  EXPECT_EQ(delays_of(hide), std::vector<double>{0.0});
}

TEST_F(TimedSubOrders, EntriesAndObjectsAreUsedOnce)
{
  auto alive = std::make_shared<int>(0);
  auto object = std::make_shared<int>(0);
  const std::weak_ptr<int> watched = object;
  act::shows_so shows;
  // The first entry's owner is already gone and is passed over; the second, with a live owner,
  // still gives the sub-order something to play.
  shows.entries = {{3, std::weak_ptr<int>()}, {4, alive}};
  act::hides_so hides;
  // The live entry has a time that is not a number and must be playable all the same.
  hides.entries = {{3, 0.0, std::weak_ptr<int>()}, {4, std::nan(""), alive}};
  act::hide_marker_t hide;
  hide.token = alive;
  act::discard_object_so discard;
  discard.variant = 4;
  discard.object = std::move(object);

  for (act::suborder_t* suborder : std::initializer_list<act::suborder_t*>{&shows, &hides, &hide}) {
    // The first play uses up the entries, or the token of the marker, so the second finds nothing
    // and returns null.
    EXPECT_NE(play_suborder(*suborder, stage, tracks, timing), nullptr);
    EXPECT_EQ(play_suborder(*suborder, stage, tracks, timing), nullptr) << suborder->describe();
  }
  play_suborder(discard, stage, tracks, timing);
  play_suborder(discard, stage, tracks, timing);
  // No command has run yet, so the object must still be held after two plays.
  EXPECT_FALSE(watched.expired());
  act::hide_marker_t gone;
  // The new object dies at the end of this statement since the token does not own it, which leaves
  // nothing to hide.
  gone.token = std::make_shared<int>(0);
  EXPECT_EQ(play_suborder(gone, stage, tracks, timing), nullptr);

  play();
  frames(20);
  // The discard sub-order is still in scope, so this also shows that it gave up its own reference
  // when it was played. The 20 frames reach past t6 = 0.5.
  EXPECT_TRUE(watched.expired());
  EXPECT_TRUE(stage.driver()->idle());
}

TEST_F(TimedSubOrders, TheDetectionModeIsInForceForCommandsAtItsMoment)
{
  std::int32_t mode_seen = -1;
  // This callback is hung on the t1 wait before the detection is played. Order of pushing would
  // let it run first; it sees mode 5 because the detection has its own wait just before t1.
  wait_time_for(tracks.cue_waits, timing.t1)->push(stage.callback_function([&] { mode_seen = impl.marker_mode; }));
  act::update_detect_so detect;
  detect.marker_mode = 5;
  play_suborder(detect, stage, tracks, timing);
  play();
  frames(12);
  EXPECT_EQ(mode_seen, 5);
}

TEST_F(TimedSubOrders, AMarkerUpdateSetsTheModeAtT1OrItsDelayAfterT8)
{
  struct row_t {
    const char* name;
    float delay;
    double seconds;
  };
  // A delay that is not a number means no delay. Otherwise it is added to t8: 1.0 + 0.5 = 1.5
  // seconds.
  const row_t rows[] = {
      {"without a delay at t1", std::numeric_limits<float>::quiet_NaN(), 0.2},
      {"half a second after t8", 0.5f, 1.5},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this the second row would find mode 7 left by the first and end its wait at once.
    impl.marker_mode = 0;
    // The start of the previous row has already been played, so each row needs a new start with
    // tracks built on it.
    start = std::make_shared<tobiro::driver::dummy_t>();
    tracks = act::make_tracks(stage, start);
    act::update_marker_t update;
    update.set_mode = 1;
    update.marker_mode = 7;
    update.delay = row.delay;
    play_suborder(update, stage, tracks, timing);
    play();
    double elapsed = 0.0;
    // Small steps of 0.01 s keep the measured moment within the narrow bounds below. The limit of
    // 3 seconds ends the loop if the mode is not set.
    while (impl.marker_mode != 7 && elapsed < 3.0) {
      frame(0.01);
      elapsed += 0.01;
    }
    EXPECT_GE(elapsed, row.seconds - 0.02);
    EXPECT_LT(elapsed, row.seconds + 0.05);
  }
}

}  // namespace

namespace {

// A played list leaves nothing behind: once its commands have run the
// drivers are empty and every object the sub-orders held is released.
TEST_F(TimedSubOrders, APlayedListLeavesNoCommandsAndNoObjects)
{
  // The fixture's own tracks and start are never played here: letting
  // them go ends the cue chain forked from the start.
  tracks = {};
  start.reset();
  auto object = std::make_shared<int>(0);
  const std::weak_ptr<int> watched = object;
  auto action = std::make_shared<act::action_t>();
  action->user_id = 3;
  action->timing = timing;
  auto discard = std::make_unique<act::discard_object_so>();
  // Variant 8 is the latest anchor, a thirtieth after t8 or about 1.03 s, so its object is
  // released near the end of the list.
  discard->variant = 8;
  discard->object = std::move(object);
  action->push_suborder(std::move(discard));
  auto detect = std::make_unique<act::update_detect_so>();
  detect->marker_mode = 1;
  action->push_suborder(std::move(detect));
  auto hug = std::make_unique<act::begin_hug_so>();
  hug->user_id = 3;
  hug->holder_id = 4;
  action->push_suborder(std::move(hug));
  auto end_hug = std::make_unique<act::end_hug_so>();
  end_hug->unit_id = 4;
  // The unit let go is put down on cell (2, 2); the check on actor 4 below reads this x.
  end_hug->x = 2;
  end_hug->y = 2;
  action->push_suborder(std::move(end_hug));
  auto marker = std::make_unique<act::marker_so>();
  marker->units = {3, 4};
  action->push_suborder(std::move(marker));

  // The null entry checks that the run copes with an empty place in the list.
  const std::vector<std::shared_ptr<act::order_t>> orders{action, nullptr};
  act::run_orders(&stage, orders);
  frames(60);
  // The action is still alive here, so the object expires only if the played sub-order has passed
  // it on.
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(impl.marker_mode, 1);
  EXPECT_EQ(impl.find_actor(4)->marker.cell.x, 2);
  EXPECT_TRUE(stage.driver()->idle());
  EXPECT_TRUE(stage.first_driver()->idle());
}

}  // namespace
