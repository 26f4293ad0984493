/*
 * Presents flights, scatters and extra pictures on a fixture stage and checks from outside what
 * happens to the actors and the sounds. A test builds its record, makes fresh tracks, hands both
 * to a present function and then steps frames, since the effects show up as the driver runs.
 * Moments are measured by polling a condition once per frame, so the expected times carry a
 * tolerance of a frame or so. The table tests keep one stage for all rows and give each row
 * another unit, because a row may remove its actor.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "act_kit.h"
#include "battle/act/flight_presentations.h"
#include "battle/act/tracks.h"
#include "battle/hud/pop_any.h"
#include "battle/kit/hud_kit.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "dungeon/grid.h"

namespace {

namespace act = tobiro::battle::act;
namespace Interface = tobiro::Interface;
using tobiro::horizontal_t;

// Times are worked out as frame counts times this value, so it has to match the step that
// frames(1) advances.
constexpr double kFrame = 1.0 / 30.0;

class Flights : public act_kit::ActFixture {
 protected:
  // The cells aimed at, up to x = 8 and y = 2, lie within 10 by 8.
  Flights() { tobiro::stratum::set_current_floor_size(10, 8); }

  // Each call hangs new tracks on a newly pushed node, so a table row does not inherit the waits
  // of the row before it.
  act::action_waits_t tracks_now() { return act::make_tracks(stage, stage.driver()->push_after_all()); }

  // Returns null once the unit has left the stage. Look the actor up again after stepping frames
  // instead of keeping the pointer, because the flight may have removed it in the meantime.
  Interface::actor_t* actor(std::int32_t unit)
  {
    const auto it = impl.actors.find(unit);
    return it == impl.actors.end() ? nullptr : it->second.get();
  }

  // Seconds from now until the condition first holds; -1 when it never
  // does within the count.
  double seconds_until(const std::function<bool()>& condition, int count = 150)
  {
    // The condition is tested before the first frame, so one that already holds gives 0. The
    // default count covers 150 frames, or 5 seconds.
    for (int i = 0; i <= count; ++i) {
      if (condition()) return i * kFrame;
      frames(1);
    }
    return -1.0;
  }

  bool heard(const std::string& line) const
  {
    // The whole line must match, volume included: "ef093 1.000000" is not found if the sound was
    // played at another volume.
    for (const std::string& played : sounds.lines)
      if (played == line) return true;
    return false;
  }
};

// The unit flies from (3, 0) to (6, 0) in half a second and lands on
// (6, 2).
act::flight_t flight_of(float height, double ratio, std::int32_t outcome, std::int32_t unit = 3)
{
  act::flight_t flight;
  flight.unit = unit;
  flight.start_cell = {3, 0};
  flight.target_cell = {6, 0};
  flight.landing_cell = {6, 2};
  flight.height = height;
  flight.ratio = ratio;
  flight.outcome = outcome;
  return flight;
}

// t5 is when the flight starts and t10 how long it lasts, not when it ends: a test below moves t5
// to 0.3 and still expects the unit to leave about 0.5 s after the start.
act::timing_record_t flight_timing()
{
  act::timing_record_t timing;
  timing.t5 = 0.0;
  timing.t10 = 0.5;
  return timing;
}

TEST_F(Flights, AFlightLandsOrLeavesAsItsOutcomeSays)
{
  struct row_t {
    const char* name;
    float height;
    double ratio;
    std::int32_t outcome;
    bool stays;
    bool thud;
    // Whether the unit settles before it lands: it then lands later than
    // the flight's end.
    bool settles;
  };
  // Outcome 0 keeps the unit, 1 and 2 remove it silently, 3 removes it after the thud. Among the
  // rows with outcome 0 just the full arc, height 2 with ratio 1, is down by the end of the
  // flight.
  const row_t rows[] = {
      {"straight flight that lands", 0.0f, 1.0, 0, true, false, true},
      {"straight flight that leaves", 0.0f, 1.0, 1, false, false, false},
      {"full arc lands at once", 2.0f, 1.0, 0, true, false, false},
      {"half arc settles first", 2.0f, 0.5, 0, true, false, true},
      {"thud, then gone", 2.0f, 0.5, 3, false, true, true},
      {"gone without landing", 2.0f, 0.5, 2, false, false, false},
  };
  // Each row flies a unit of its own, 3 to 8.
  std::int32_t unit = 3;
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    // Sounds of the previous row would otherwise satisfy the thud check of this one.
    sounds.lines.clear();
    act::action_waits_t tracks = tracks_now();
    act::present_flight(flight_of(row.height, row.ratio, row.outcome, unit), stage, tracks, flight_timing(), 7);
    frames(1);
    ASSERT_NE(actor(unit), nullptr);
    EXPECT_TRUE(actor(unit)->is_moving()) << "flying counts as moving";
    const double done = seconds_until([&] {
      // A missing actor also ends the wait, since a unit that leaves in flight need not reach the
      // landing cell first.
      Interface::actor_t* a = actor(unit);
      return !a || a->marker.cell == horizontal_t<int>{6, 2};
    });
    ASSERT_GE(done, 0.0);
    // Counted from the first frame: the flight's lead-in takes one frame
    // and the flight half a second; a unit that settles lands later.
    const double flight_end = 0.5 + kFrame;
    // The flight's end is 16 frames, about 0.533 s. A settling unit must take more than 16.5
    // frames, so at least 17, while the others may take 16; the 1e-9 absorbs rounding.
    if (row.settles)
      EXPECT_GT(done, flight_end + 0.5 * kFrame);
    else
      EXPECT_LE(done, flight_end + 1e-9);
    // What follows the landing, such as removing the actor or ending its hold, gets two frames to
    // run before it is checked.
    frames(2);
    EXPECT_EQ(actor(unit) != nullptr, row.stays);
    if (row.stays) {
      EXPECT_FLOAT_EQ(actor(unit)->position.y, 0.0f);
      EXPECT_FALSE(actor(unit)->is_moving()) << "the flight's hold ended with the landing";
    }
    EXPECT_EQ(heard("ef093 1.000000"), row.thud);
    ++unit;
  }
}

TEST_F(Flights, AFlightKeepsItsHeldObjectUntilItStartsAndLogsItsLine)
{
  act::flight_t flight = flight_of(0.0f, 1.0, 1);
  auto held = std::make_shared<int>(0);
  const std::weak_ptr<int> watched = held;
  // The reference is moved, so the flight record holds the sole one and the weak pointer shows
  // when it is let go.
  flight.held = std::move(held);
  act::timing_record_t timing = flight_timing();
  timing.t5 = 0.3;
  act::action_waits_t tracks = tracks_now();
  act::present_flight(flight, stage, tracks, timing, 7);
  // Drops the record's own reference. From here on the presentation alone keeps the object alive,
  // until the flight starts at t5 = 0.3.
  flight.held.reset();
  EXPECT_NEAR(seconds_until([&] { return watched.expired(); }), 0.3, 1.5 * kFrame);
  // Counting resumes where the line above stopped, at the start of the flight, so 0.5 is the
  // flight's length and not a time since the presentation.
  EXPECT_NEAR(seconds_until([&] { return actor(3) == nullptr; }), 0.5, 2.5 * kFrame);
}

TEST_F(Flights, TheDirectionFactorGrowsFromAlongXToAlongY)
{
  // The sign of the direction does not matter. The diagonal from (2, 2) to (0, 0) gives the middle
  // of the two extremes: (1.125 + 1.5) / 2 = 1.3125.
  EXPECT_FLOAT_EQ(act::direction_factor({0, 0}, {4, 0}), 1.125f);
  EXPECT_FLOAT_EQ(act::direction_factor({0, 0}, {0, -4}), 1.5f);
  EXPECT_NEAR(act::direction_factor({2, 2}, {0, 0}), 1.3125f, 1e-6);
}

// The scatter's unit starts at the origin (2, 0).
act::scatter_t scatter_of(horizontal_t<int> target, std::int32_t landing_kind, std::int32_t unit = 4)
{
  act::scatter_t scatter;
  scatter.origin = {2.0f, 0.0f};
  act::scatter_entry_t entry;
  entry.unit = unit;
  entry.target_cell = target;
  entry.landing_kind = landing_kind;
  // The entry's remaining fields keep their defaults; a test that needs an anchor or a command to
  // wait for sets them afterwards.
  scatter.entries.push_back(entry);
  return scatter;
}

TEST_F(Flights, ScatteredUnitsLandWithTheSoundAndFateOfTheirKind)
{
  struct row_t {
    std::int32_t landing_kind;
    const char* sound;
    bool stays;
  };
  // Kinds 1 and 2 share the heavier sound but differ in fate: 1 removes the unit, 2 keeps it. Kind
  // 7 is expected to behave like 3.
  const row_t rows[] = {
      {0, "sc033 0.750000", true},  {1, "ef093 1.000000", false}, {2, "ef093 1.000000", true},
      {3, "sc033 0.750000", false}, {7, "sc033 0.750000", false},
  };
  // Each row throws a unit of its own, 4 to 8.
  std::int32_t unit = 4;
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.landing_kind);
    sounds.lines.clear();
    act::action_waits_t tracks = tracks_now();
    act::present_scatter(scatter_of({8, 0}, row.landing_kind, unit), stage, tracks, act::timing_record_t{}, 7);
    // Distance 6: between 0.1 x 6^0.8 and 0.3 x 6^0.8 + 0.2 seconds after
    // the frame the wait for its command takes.
    const double landed = seconds_until([&] { return !sounds.lines.empty(); });
    // 6^0.8 is about 4.193, which gives 0.419 and 1.458 seconds. The first sound marks the
    // landing, and the upper bound allows three frames on top.
    EXPECT_GE(landed, 0.419);
    EXPECT_LE(landed, 1.457 + 3 * kFrame);
    // Comparing the whole list also catches a second sound played in the same frame.
    EXPECT_EQ(sounds.lines, std::vector<std::string>{row.sound});
    frames(2);
    EXPECT_EQ(actor(unit) != nullptr, row.stays);
    if (row.stays) {
      EXPECT_EQ(actor(unit)->marker.cell, (horizontal_t<int>{8, 0}));
      EXPECT_FALSE(actor(unit)->is_moving());
    }
    ++unit;
  }
}

TEST_F(Flights, AScatteredUnitWithoutATargetRisesAndSettlesOnTheSpot)
{
  const horizontal_t<int> before = actor(4)->marker.cell;
  act::action_waits_t tracks = tracks_now();
  // INT_MIN in x alone already means there is no target, although the y of 5 would be a valid row.
  act::present_scatter(scatter_of({INT_MIN, 5}, 0), stage, tracks, act::timing_record_t{}, 7);
  frames(2);
  EXPECT_GT(actor(4)->position.y, 2.0f);
  // The landing sound tells that the unit is down again, so the height and cell are read after it.
  EXPECT_GE(seconds_until([&] { return !sounds.lines.empty(); }), 0.0);
  EXPECT_FLOAT_EQ(actor(4)->position.y, 0.0f);
  EXPECT_EQ(actor(4)->marker.cell, before);
}

TEST_F(Flights, AScatterWaitsForItsCommandAndItsAnchor)
{
  act::timing_record_t timing;
  timing.t1 = 0.4;
  timing.t5 = 0.1;
  std::int32_t unit = 4;
  for (const std::int32_t anchor_kind : {0, 1}) {
    SCOPED_TRACE(anchor_kind);
    act::scatter_t scatter = scatter_of({INT_MIN, INT_MIN}, 0, unit);
    scatter.entries[0].anchor_kind = anchor_kind;
    auto motion = std::make_shared<int>(0);
    scatter.entries[0].wait_for = motion;
    act::action_waits_t tracks = tracks_now();
    act::present_scatter(scatter, stage, tracks, timing, 7);
    // 30 frames are one second, past both t1 = 0.4 and t5 = 0.1. Whatever the anchor, just the
    // live motion object can still hold the unit down.
    frames(30);
    EXPECT_FLOAT_EQ(actor(unit)->position.y, 0.0f) << "still waiting for the command";
    // The scatter record is still in scope, so this ends the wait only because wait_for does not
    // own the object.
    motion.reset();
    EXPECT_LE(seconds_until([&] { return actor(unit)->position.y > 2.0f; }), 3 * kFrame);
    ++unit;
  }
}

TEST_F(Flights, TheScatterGeneratorRepeatsFromItsSeedAndStaysInItsBounds)
{
  act::scatter_random_t a(0x12345678u), b(0x12345678u);
  for (int i = 0; i < 100; ++i) {
    // Both generators draw once per round, which keeps them in step. The upper bound is excluded.
    const float x = a.between(1.0f, 5.0f);
    EXPECT_EQ(x, b.between(1.0f, 5.0f));
    EXPECT_GE(x, 1.0f);
    EXPECT_LT(x, 5.0f);
  }
  // One xorshift step of 1: 1 ^ 1 << 13 = 0x2001, ^ >> 17 stays, ^ << 5.
  act::scatter_random_t one(1u);
  // 0x2001 ^ 0x40020 is 0x42021, and draw() drops the lowest bit, giving 0x21010.
  EXPECT_EQ(one.draw(), ((0x2001u ^ (0x2001u << 5)) >> 1));
}

// The installer is the first base, so it is constructed before the fixture's stage and destroyed
// after it.
class ExtraPictures : protected battle_kit::hud_maker_installed_t, public Flights {
 protected:
  // The seconds at which each new picture first showed.
  std::vector<double> pop_times()
  {
    std::vector<double> times;
    // Pictures are told apart by address, and the set starts empty on each call: one left over
    // from an earlier call would count again at time 0.
    std::set<const void*> seen;
    for (int i = 0; i <= 60; ++i) {
      core->advancers.for_each_entry([&](auto& ptr, auto* raw) {
        // An expired entry is skipped before its raw pointer is used, as the object behind it is
        // gone.
        if (!ptr.expired() && dynamic_cast<Interface::POP_ANY::pop_any_t*>(raw) && seen.insert(raw).second)
          times.push_back(i * kFrame);
      });
      frames(1);
    }
    return times;
  }
};

TEST_F(ExtraPictures, PicturesPopEveryHalfSecondFromTheirStart)
{
  for (const bool late : {false, true}) {
    SCOPED_TRACE(late);
    act::extra_presentation_t extra;
    extra.units = {3, 4, 5};
    act::action_waits_t tracks = tracks_now();
    act::present_extra(extra, stage, tracks, {3, 0, 4, 1}, late);
    const std::vector<double> times = pop_times();
    ASSERT_EQ(times.size(), 3u);
    // The expected times are 0.2, 0.7 and 1.2, or 0.35, 0.85 and 1.35 when late, all within the
    // two seconds watched.
    const double start = late ? 0.35 : 0.2;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(times[i], start + 0.5 * double(i), 1.5 * kFrame);
    // Three seconds let the first round's pictures finish before the second round looks for new
    // ones.
    frames(90);
  }
}

}  // namespace
