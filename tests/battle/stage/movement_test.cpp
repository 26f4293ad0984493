// Movement commands over their worked examples: each is started on an actor
// and stepped by hand with a fixed game-time step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "battle/kit/stage_kit.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/movement.h"
#include "dungeon/grid.h"
#include "puppet/puppet.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

// Starts movement commands on an actor and steps them with fixed times, checking position,
// duration and end state against worked numbers. `run` starts a command; `step` and
// `passes_until_done` then call its `advance` directly, so the time that passes is what the test
// gives. Some tests about erased actors and tokens go through `frame` instead. Leftover time is
// kept on the actor between moves, so the order in which commands are started matters.
class Movement : public battle_kit::StageFixture {
 protected:
  // The size is set before a test places actors; the cells used, up to {4, 5}, lie inside it.
  Movement() { stratum::set_current_floor_size(10, 8); }

  // Passes of dt until the command finishes (at most `limit`).
  int passes_until_done(sustained_move_actor_command_t& command, double dt, int limit = 1000)
  {
    inputter::state_t state;
    state.dt = dt;
    state.live = true;
    int n = 0;
    // The limit stops a command that does not finish; the count returned is then the limit, which
    // matches no row of the table.
    while (!command.finished() && n < limit) {
      command.advance(state);
      ++n;
    }
    return n;
  }
  void step(sustained_move_actor_command_t& command, double dt, int passes = 1)
  {
    inputter::state_t state;
    state.dt = dt;
    state.live = true;
    for (int i = 0; i < passes; ++i) command.advance(state);
  }
  std::shared_ptr<actor_t> actor_at(horizontal_t<int> cell, float height = 0.0f)
  {
    D3DXVECTOR3 p = cell_world_point(cell);
    p.y = height;
    auto actor = add_actor(1, p.x, p.y, p.z);
    return actor;
  }
};

TEST_F(Movement, WorkedExamples)
{
  // Each row holds a maker, not a command, so that the command is built after the row's actor has
  // been placed.
  const struct {
    const char* name;
    std::function<std::shared_ptr<sustained_move_actor_command_t>(implement_t*)> make;
    float start_height;
    double dt;
    int passes;  // until it finishes
    float end_height;
    double game_time;  // the duration it took
  } cases[] = {
      {"run 3 cells at 0.2 s",
       [](implement_t* i) {
         return std::make_shared<run_t>(i, 1, horizontal_t<int>{4, 2}, 0.2);
       },
       0.0f, 0.01, 60, 0.0f, 0.6},
      {"launch at speed 2", [](implement_t* i) { return std::make_shared<launch_t>(i, 1, 2.0); }, 0.0f, 0.0775, 1,
       60.0f, 0.0775},
      {"subside from 10", [](implement_t* i) { return std::make_shared<subside_t>(i, 1, 1.0); }, 10.0f, 1.0 / 120.0, 16,
       0.0f, 2.0 / 15.0},
      {"toss to the top", [](implement_t* i) { return std::make_shared<toss_t>(i, 1, 3.0f, 0.5, 0.5); }, 0.0f, 0.125, 4,
       3.0f, 0.5},
      {"toss to the ground", [](implement_t* i) { return std::make_shared<toss_t>(i, 1, 3.0f, 0.5, 1.0); }, 0.0f, 0.125,
       4, 0.0f, 0.5},
      {"fly with a negative time",
       [](implement_t* i) {
         // A negative or NaN time is taken as no time: the first pass already ends the flight.
         return std::make_shared<fly_t>(i, 1, horizontal_t<int>{4, 2}, -1.0);
       },
       0.0f, 0.01, 1, 0.0f, 0.0},
      {"fly with a NaN time",
       [](implement_t* i) {
         return std::make_shared<fly_t>(i, 1, horizontal_t<int>{4, 2}, std::numeric_limits<double>::quiet_NaN());
       },
       0.0f, 0.01, 1, 0.0f, 0.0},
  };
  // Subsiding from 10 takes 2/15 s, which is 16 passes of 1/120 s. The two tosses both take 0.5 s
  // and differ in the last argument: 0.5 ends at the top, 3, and 1.0 at the ground.
  for (const auto& c : cases) {
    auto actor = actor_at({1, 2}, c.start_height);
    auto command = c.make(&impl);
    run(command);
    ASSERT_FALSE(command->finished()) << c.name;
    EXPECT_EQ(passes_until_done(*command, c.dt), c.passes) << c.name;
    EXPECT_NEAR(c.passes * c.dt, std::max(c.game_time, c.dt), 1e-9) << c.name;
    EXPECT_EQ(actor->position.y, c.end_height) << c.name;
    // A NaN time would spread into the position through any fraction worked out from it.
    EXPECT_FALSE(std::isnan(actor->position.x)) << c.name;
    impl.erase_actor(1);
  }
}

TEST_F(Movement, ALaunchNeedsItsWholeScaledTime)
{
  auto actor = actor_at({1, 2});
  auto launch = std::make_shared<launch_t>(&impl, 1, 2.0);
  run(launch);
  step(*launch, 0.0774);
  EXPECT_FALSE(launch->finished());
  EXPECT_LT(actor->position.y, 60.0f);
}

TEST_F(Movement, ARunChangesTheCellAtOnceAndMarksTheActorMoving)
{
  auto actor = actor_at({1, 2});
  auto run_cmd = std::make_shared<run_t>(&impl, 1, horizontal_t<int>{4, 2}, 0.2);
  run(run_cmd);
  EXPECT_EQ(actor->marker.cell, (horizontal_t<int>{4, 2}));
  EXPECT_TRUE(actor->is_moving());
  EXPECT_DOUBLE_EQ(run_cmd->duration, 0.6);
  step(*run_cmd, 0.3);
  // The way is three cells of 5 units, 15 in all, so half of it is 7.5.
  EXPECT_FLOAT_EQ(actor->position.x, cell_world_point({1, 2}).x + 7.5f) << "half way";
  step(*run_cmd, 0.35);
  EXPECT_TRUE(run_cmd->finished());
  EXPECT_FALSE(actor->is_moving());
  EXPECT_NEAR(actor->carry_time, 0.05, 1e-12) << "the overshoot waits for the next move";

  auto next = std::make_shared<fly_t>(&impl, 1, horizontal_t<int>{4, 5}, 1.0);
  run(next);
  // The actor, not the command, keeps the overshoot, so a move of another type can take it up. Of
  // the 0.05 s carried, this move takes 1/30 s, and the rest is dropped as carry_time goes back to
  // 0.
  EXPECT_DOUBLE_EQ(next->elapsed, 1.0 / 30.0) << "the next move starts by the carried time";
  EXPECT_EQ(actor->carry_time, 0.0);
  EXPECT_TRUE(core->step_request);
}

TEST_F(Movement, ArcsAndHops)
{
  const float h = 3.0f;
  // The parabola through (0, 0), (0.5, h) and (1, 0) is 4h * x * (1 - x). Stretched over 0.6 s,
  // both factors grow by 0.6, hence the division by 0.36. With h = 3 and x = 0.25 both forms give
  // 2.25.
  const arc_t unit = arc_through(0.0f, 0.0f, 0.5f, h, 1.0f, 0.0f);
  const arc_t timed = arc_through(0.0f, 0.0f, 0.3f, h, 0.6f, 0.0f);
  for (const float x : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
    EXPECT_NEAR(unit.at(x), 4.0f * h * x * (1.0f - x), 1e-4) << x;
    const float t = x * 0.6f;
    EXPECT_NEAR(timed.at(t), 4.0f * h * t * (0.6f - t) / 0.36f, 1e-4) << x;
  }

  auto actor = actor_at({1, 2}, 4.0f);
  auto back = std::make_shared<stepback_t>(&impl, 1, float_pair{3.0f, 2.0f}, direction_heading(2), h, 0.4);
  run(back);
  step(*back, 0.2);
  // Half way, the line from height 4 to 0 is at 2 and the hop adds its full 3, which makes 5.
  EXPECT_NEAR(actor->position.y, 2.0f + h, 1e-4) << "half the start height plus the hop";
  const float two_pi = 6.2831855f;
  EXPECT_FLOAT_EQ(wrap_to_period(actor->heading, two_pi), wrap_to_period(direction_heading(6), two_pi))
      << "facing away from the way";
  step(*back, 0.2);
  EXPECT_TRUE(back->finished());
  EXPECT_FLOAT_EQ(actor->heading, direction_heading(2));
  EXPECT_EQ(actor->position.y, 0.0f);
}

TEST_F(Movement, ADropHoldsTheFigureOnTheGround)
{
  auto actor = actor_at({1, 2}, 1.0f);
  auto drop = std::make_shared<drop_t>(&impl, 1, 1.0);
  run(drop);
  // The steps are small so that the crossing of height 0 falls between the fourth and the sixth
  // pass.
  step(*drop, 1.0 / 120.0, 4);
  EXPECT_EQ(drop->ground_hold, nullptr);
  step(*drop, 1.0 / 120.0, 2);
  ASSERT_NE(drop->ground_hold, nullptr) << "below 0 once";
  EXPECT_EQ(*drop->ground_hold, 0.0f);
  passes_until_done(*drop, 0.1);
  // The actor's own position goes on below the ground to -52.5; ground_hold keeps a separate
  // height of 0 for the figure and is released at the end.
  EXPECT_EQ(actor->position.y, -52.5f);
  EXPECT_EQ(drop->ground_hold, nullptr);
}

TEST_F(Movement, AnOutAndBackMoveKeepsItsPhases)
{
  auto actor = actor_at({1, 2});
  const D3DXVECTOR3 from = actor->position;
  auto move = std::make_shared<recipro_t>(&impl, 1, horizontal_t<int>{3, 2}, float_pair{1.0f, 4.0f}, 0.2, 0.3, 0.2);
  run(move);
  const D3DXVECTOR3 mid = grid_world_point({1.0f, 4.0f});
  // The phases end at 0.2, 0.5 and 0.7 s. The sums reached here are 0.1 (half way out), 0.3 and
  // 0.5 (waiting at the middle point) and 0.7 (arrived at {3, 2}, not back at the start).
  step(*move, 0.1);
  EXPECT_FLOAT_EQ(actor->position.z, (from.z + mid.z) / 2.0f);
  step(*move, 0.2);
  EXPECT_FLOAT_EQ(actor->position.z, mid.z);
  step(*move, 0.2);
  EXPECT_FLOAT_EQ(actor->position.z, mid.z);
  step(*move, 0.2);
  EXPECT_TRUE(move->finished());
  EXPECT_EQ(actor->position.x, cell_world_point({3, 2}).x);
}

TEST_F(Movement, WithoutItsActorAMoveEnds)
{
  auto move = std::make_shared<fly_t>(&impl, 1, horizontal_t<int>{4, 2}, 1.0);
  run(move);
  EXPECT_TRUE(move->finished());
  auto actor = actor_at({1, 2});
  auto later = std::make_shared<fly_t>(&impl, 1, horizontal_t<int>{4, 2}, 1.0);
  run(later);
  // Erasing alone would leave the actor alive through the test's own pointer, so that is dropped
  // too.
  impl.erase_actor(1);
  actor.reset();
  step(*later, 0.1);
  EXPECT_TRUE(later->finished());
}

TEST_F(Movement, MovesThatFollowThePuppetEndWhenTheActorIsErasedMidway)
{
  actor_at({1, 2});
  auto owner = std::make_shared<int>(0);
  auto toss = std::make_shared<toss_t>(&impl, 1, 2.0f, 1.0, 1.0);
  auto scale = std::make_shared<hiscale_t>(&impl, 1, std::weak_ptr<const void>(owner), 2.0f, 1.5f);
  run(toss);
  run(scale);
  frame();
  ASSERT_FALSE(toss->finished() || scale->finished());
  impl.erase_actor(1);
  frame();
  frame();
  EXPECT_TRUE(toss->finished());
  EXPECT_TRUE(scale->finished()) << "even while its owner lives";
}

TEST_F(Movement, AFlightCountsAsMovingWhileItsTokenLives)
{
  auto actor = actor_at({1, 2});
  auto token = std::make_shared<int>(0);
  run(make_hold_weak_callback(stage, 1, std::weak_ptr<const void>(token)));
  frame();
  EXPECT_TRUE(actor->is_moving());
  // No frame runs here: is_moving answers false as soon as the token is gone.
  token.reset();
  EXPECT_FALSE(actor->is_moving());
  run(make_hold_weak_callback(stage, 1, std::weak_ptr<const void>(token)));
  frame();
  EXPECT_FALSE(actor->is_moving()) << "a token already gone registers nothing";
}

TEST_F(Movement, ScaleFollowsTheSquareRootOfTheHeightWhileTheOwnerLives)
{
  auto actor = actor_at({1, 2});
  auto owner = std::make_shared<int>(0);
  auto hiscale = std::make_shared<hiscale_t>(&impl, 1, owner, 16.0f, 2.0f);
  run(hiscale);
  const struct {
    float height, scale;
  } cases[] = {{4.0f, 1.5f}, {16.0f, 2.0f}, {0.0f, 1.0f}};
  // Scale is 1 + (2 - 1) * sqrt(height / 16), so height 4 gives 1 + 0.5 = 1.5.
  for (const auto& c : cases) {
    actor->set_position(D3DXVECTOR3(actor->position.x, c.height, actor->position.z));
    step(*hiscale, 0.01);
    EXPECT_FLOAT_EQ(actor->animated_scale, c.scale) << c.height;
    EXPECT_FLOAT_EQ(actor->puppet->raw->horizontal_scale, c.scale) << c.height;
  }
  // Height 9 puts the scale at 1.75, so the 1.0 checked after the owner goes is a real reset and
  // not left over from height 0.
  actor->set_position(D3DXVECTOR3(actor->position.x, 9.0f, actor->position.z));
  step(*hiscale, 0.01);
  owner.reset();
  step(*hiscale, 0.01);
  EXPECT_TRUE(hiscale->finished());
  EXPECT_EQ(actor->animated_scale, 1.0f) << "the owner went: normal size";
}

TEST_F(Movement, AStepGoesOutStaysAndComesBack)
{
  auto actor = actor_at({2, 2});
  const D3DXVECTOR3 home = actor->position;
  step_t::return_point_t none;
  auto step_cmd = std::make_shared<step_t>(&impl, 1, horizontal_t<int>{2, 2}, 2u, none, step_t::heights_t{2.0f, 1.0f},
                                           step_t::times_t{0.2, 0.2}, 1.0f, nullptr, step_t::target_t{}, 0.4);
  run(step_cmd);
  // The actor is on the next cell after 0.2 s, still east of home after 0.4 s and exactly home
  // after 0.6 s, as the return point was left at its default.
  step(*step_cmd, 0.1, 2);
  EXPECT_EQ(actor->position.x, cell_world_point({3, 2}).x) << "a cell east";
  step(*step_cmd, 0.1, 2);
  EXPECT_GT(actor->position.x, home.x) << "on the way back";
  step(*step_cmd, 0.1, 2);
  EXPECT_TRUE(step_cmd->finished());
  EXPECT_EQ(actor->position.x, home.x);
  EXPECT_EQ(actor->position.y, 0.0f);
}

TEST_F(Movement, ASwapMovesOnlyTheFigure)
{
  auto actor = actor_at({2, 2});
  const D3DXVECTOR3 kept = actor->position;
  auto swap = std::make_shared<swap_t>(&impl, 1, false, float_pair{2.0f, 2.0f}, std::weak_ptr<const void>(), 0.4);
  run(swap);
  inputter::state_t state;
  state.dt = 0.2;
  state.live = true;
  swap->advance(state);
  ASSERT_NE(swap->opacity, nullptr);
  EXPECT_DOUBLE_EQ(*swap->opacity, 0.5);
  swap->advance(state);
  EXPECT_TRUE(swap->finished());
  // The actor keeps its place on the stage; just the puppet is put at the swap point.
  EXPECT_EQ(actor->position.x, kept.x);
  EXPECT_EQ(actor->puppet->raw->position.x, grid_world_point({2.0f, 2.0f}).x);
}

}  // namespace
