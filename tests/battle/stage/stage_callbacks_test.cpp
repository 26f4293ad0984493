// What the stage's callbacks do to the camera, the skip input, the script
// events, the sounds and the actors when they run.
#include <cmath>

#include "battle/kit/stage_kit.h"
#include "battle/stage/command_nodes.h"
#include "dungeon/grid.h"
#include "shell/settings.h"
#include "support/scoped_settings.h"

namespace {

using namespace tobiro;
using battle_kit::StageFixture;

using StageCallbacks = StageFixture;

TEST_F(StageCallbacks, LookAtWritesThePointOrNothing)
{
  // All six defaults differ, so a wrong component shows up by its value: the missing speeds below
  // must give 3 for at_x, 4 for at_y and 5 for at_z.
  view.owner_camera_speeds = std::make_shared<graphic::raw_camera_t>(graphic::raw_camera_t{3, 4, 5, 6, 7, 8});
  run(stage.look_at(1, 2, 3, 10));
  EXPECT_EQ(view.camera_target->target_x, 1.0f);
  EXPECT_EQ(view.camera_target->target_z, 3.0f);
  EXPECT_EQ(view.live.camera_speed.at_y, 10.0f);
  // One bad coordinate rejects the whole call: x stays at 1 although the 9 passed for it is a
  // valid number.
  run(stage.look_at(9, NAN, 9, 10));
  EXPECT_EQ(view.camera_target->target_x, 1.0f) << "a coordinate that is not a number changes nothing";
  run(stage.look_at(4, 5, 6, NAN));
  EXPECT_EQ(view.camera_target->target_y, 5.0f);
  EXPECT_EQ(view.live.camera_speed.at_x, 3.0f) << "the default companions";
  EXPECT_EQ(view.live.camera_speed.at_z, 5.0f);
  // The default is chosen axis by axis: only y is missing here, so it takes 4 while x and z keep
  // the 20 and 22 passed in.
  run(stage.look_at_each(0, 0, 0, 20, NAN, 22));
  EXPECT_EQ(view.live.camera_speed.at_x, 20.0f);
  EXPECT_EQ(view.live.camera_speed.at_y, 4.0f);
  EXPECT_EQ(view.live.camera_speed.at_z, 22.0f);
}

TEST_F(StageCallbacks, LookAtACellOfTheFloor)
{
  stratum::set_current_floor_size(10, 8);
  // A missing height becomes 0 here, whereas a NaN passed to look_at drops the call.
  run(stage.look_at_cell_int(2, 3, NAN, 1));
  const world_point p = point_to_world_at_height({2, 3}, 0);
  EXPECT_EQ(view.camera_target->target_x, p.x);
  EXPECT_EQ(view.camera_target->target_y, 0.0f);
  EXPECT_EQ(view.camera_target->target_z, p.z);
  // INT_MIN marks a column that is absent. The row and the height of 1 are dropped with it.
  run(stage.look_at_cell_int(INT_MIN, 3, 1.0f, 1));
  EXPECT_EQ(view.camera_target->target_x, p.x) << "an absent column leaves the camera";
  run(stage.look_at_rect(0, 0, 2, 2, 4.0f));
  EXPECT_EQ(view.camera_target->target_y, 4.0f);
}

TEST_F(StageCallbacks, OrbitValuesHeldAndGivenBack)
{
  run(stage.orbit(1.0f, 0.5f, 80.0f, 2.0f));
  EXPECT_EQ(view.camera_target->pitch, 0.5f);
  EXPECT_TRUE(impl.camera_overrides[1]);
  // This third value differs from both the 0.5 asked for and the default, so the check after the
  // release can tell a restored default from a pitch that was merely left alone.
  view.camera_target_for_write().pitch = 0.7f;  // changed elsewhere meanwhile
  // NaN releases a value that an earlier orbit holds: the default comes back and the override flag
  // is cleared.
  run(stage.orbit(1.5f, NAN, NAN, 2.0f));
  EXPECT_EQ(view.camera_target->yaw, 1.5f);
  EXPECT_EQ(view.camera_target->pitch, graphic::default_camera->pitch) << "back to the layer's default";
  EXPECT_EQ(view.camera_target->distance, graphic::default_camera->distance);
  EXPECT_FALSE(impl.camera_overrides[1]);
  view.camera_target_for_write().pitch = 0.7f;
  // The flag is already clear, so NaN has nothing to release. Restoring the default again would
  // overwrite a pitch set by someone else.
  run(stage.orbit(1.5f, NAN, NAN, 2.0f));
  EXPECT_EQ(view.camera_target->pitch, 0.7f) << "a second call leaves the released values alone";
}

TEST_F(StageCallbacks, APendingOrbitIsAppliedNotLost)
{
  // Sets a target that the orbit calls must carry along; the last check of this test still expects
  // x to be 10.
  run(stage.look_at(10, 0, 0, 1));
  // The one speed goes to all three components of the move, and the new distance is already in the
  // camera target.
  run(stage.orbit_at_once(0.3f, 0.2f, 50.0f, 4.0f));
  ASSERT_NE(view.move, nullptr);
  EXPECT_EQ(view.move->speed[2], 4.0f);
  EXPECT_EQ(view.camera_target->distance, 50.0f);
  run(stage.orbit_at_once(NAN, 0.2f, 50.0f, 4.0f));  // not a number: nothing
  EXPECT_EQ(view.move->speed[0], 4.0f);
  // A missing companion takes the default companion, not a coordinate.
  view.owner_camera_speeds = std::make_shared<graphic::raw_camera_t>(graphic::raw_camera_t{3, 4, 5, 6, 7, 8});
  run(stage.orbit_at_once_each(0.3f, 0.2f, 50.0f, 9.0f, NAN, 11.0f));
  EXPECT_EQ(view.move->speed[0], 9.0f);
  EXPECT_EQ(view.move->speed[1], 4.0f);
  EXPECT_EQ(view.move->speed[2], 11.0f);
  // An ordinary orbit ends the pending move but keeps what it had set: the missing yaw and pitch
  // stay at 0.3 and 0.2 instead of returning to the default, and only the distance changes, from
  // 50 to 60.
  run(stage.orbit(NAN, NAN, 60.0f, 1.0f));
  EXPECT_EQ(view.move, nullptr);
  EXPECT_EQ(view.camera_target->yaw, 0.3f);
  EXPECT_EQ(view.camera_target->pitch, 0.2f);
  EXPECT_EQ(view.camera_target->distance, 60.0f);
  EXPECT_EQ(view.camera_target->target_x, 10.0f);
}

TEST_F(StageCallbacks, PerspectiveValues)
{
  run(stage.perspective(0.9f, 1.5f, 3.0f));
  EXPECT_EQ(view.perspective_target->fov, 0.9f);
  EXPECT_EQ(view.perspective_target->aspect, 1.5f);
  EXPECT_EQ(view.live.perspective_speed.aspect, 3.0f);
  // A missing field of view goes back to the default, while the aspect of 1.5 from the call before
  // is kept.
  run(stage.perspective_first(NAN, NAN));
  EXPECT_EQ(view.perspective_target->fov, graphic::default_perspective->fov);
  EXPECT_EQ(view.perspective_target->aspect, 1.5f);
  // Compared with a literal because a write into the shared default would leave the target and the
  // default equal, and the check on the field of view above would still pass.
  EXPECT_EQ(graphic::default_perspective->fov, 0.7853982f) << "the shared default is not written";
}

TEST_F(StageCallbacks, EachShakeIsItsOwnEntry)
{
  run(stage.shake(2.0f, 0.5));
  // An identical shake is not merged with the first one.
  run(stage.shake(2.0f, 0.5));
  ASSERT_EQ(view.shakes.size(), 2u);
  EXPECT_EQ(view.shakes[1].start, 2.0f);
  EXPECT_EQ(view.shakes[1].duration, 0.5);
  frame(0.25);
  EXPECT_FLOAT_EQ(view.live.shake_amplitude, 1.0f);
}

TEST_F(StageCallbacks, RegardFocusAndRecentre)
{
  run(stage.recentre());
  // This compares the pointers, not the values: even an equal copy made for writing would fail.
  EXPECT_EQ(view.camera_target, graphic::default_camera) << "nothing regarded or focused: nothing written";
  // The two actors stand at x 10 and x 40, so the camera's x tells which of them was used.
  auto near = add_actor(1, 10, 0, 0);
  auto far = add_actor(2, 40, 0, 5);
  run(stage.focus(2));
  run(stage.focus(99));  // no actor: the focus stays
  run(stage.recentre());
  EXPECT_EQ(view.camera_target->target_x, 40.0f);
  // Recentring also sets the camera speed to 0.
  EXPECT_EQ(view.live.camera_speed.at_x, 0.0f);

  run(stage.regard(1));
  // Regarding a unit resets the follow state; the camera itself moves in the next frame.
  EXPECT_EQ(impl.follow_state, -1);
  frame();
  EXPECT_EQ(view.camera_target->target_x, 10.0f);
  auto blocker = std::make_shared<int>(0);
  // The list does not keep the blocker alive, so resetting the local pointer further down is
  // enough to lift the block.
  impl.regard_blockers.push_back(blocker);
  near->set_position(D3DXVECTOR3(12.0f, 0.0f, 0.0f));
  frame();
  EXPECT_EQ(view.camera_target->target_x, 10.0f) << "a live blocker holds the camera";
  run(stage.recentre());
  EXPECT_EQ(view.camera_target->target_x, 40.0f) << "blocked: the focus is used";
  blocker.reset();
  run(stage.recentre());
  EXPECT_EQ(view.camera_target->target_x, 12.0f);
  // With the regard ended, a frame does not fall back to the focused unit at x 40 either; the
  // focus counts when recentring.
  run(stage.end_regard());
  near->set_position(D3DXVECTOR3(20.0f, 0.0f, 0.0f));
  frame();
  EXPECT_EQ(view.camera_target->target_x, 12.0f) << "nothing regarded: the camera stays";
}

TEST_F(StageCallbacks, ResetFlightClearsEveryActor)
{
  auto a = add_actor(1, 0, 0, 0), b = add_actor(2, 0, 0, 0);
  a->carry_time = 0.4;
  b->carry_time = 1.0;
  run(stage.reset_flight());
  EXPECT_EQ(a->carry_time, 0.0);
  EXPECT_EQ(b->carry_time, 0.0);
}

TEST_F(StageCallbacks, SkipBlockersFollowTheSetting)
{
  auto blocker = std::make_shared<int>(0);
  const auto blocked = [&] { return core->state_maker->blocked(); };
  {
    scoped_setting skipping(settings::BtlSkipEnable, 1);
    // The blocker is alive but is not recorded, because the setting is read when the command runs.
    run(stage.block_skip(blocker));
    EXPECT_FALSE(blocked()) << "ignored while battle skipping is on";
    run(stage.block_skip_unless(true, blocker));
    EXPECT_FALSE(blocked());
    // Blocks although skipping is still switched on: the flag passed in decides alone.
    run(stage.block_skip_unless(false, blocker));
    EXPECT_TRUE(blocked()) << "the setting is not consulted";
  }
  // The blocker recorded above is still alive and would make the next check pass by itself.
  core->state_maker->blockers.clear();
  scoped_setting not_skipping(settings::BtlSkipEnable, 0);
  run(stage.block_skip(blocker));
  EXPECT_TRUE(blocked());
  // A block lasts as long as its object; no command is needed to lift it.
  blocker.reset();
  EXPECT_FALSE(blocked());
}

TEST_F(StageCallbacks, ScriptEventsQueueInOrderAndSoundsPlay)
{
  std::vector<std::string> calls;
  auto kill = stage.post_event("kill", [&] { calls.push_back("before kill"); }, {});
  auto seize = stage.post_event("seize", [&] { calls.push_back("before seize"); }, {});
  EXPECT_TRUE(events.requests.empty()) << "nothing is posted before the command runs";
  // Chained before the first one runs, so a single run posts both requests in order.
  kill->push(seize);
  run(kill);
  ASSERT_EQ(events.requests.size(), 2u);
  EXPECT_EQ(events.requests[0]->label, "kill");
  EXPECT_TRUE(events.requests[0]->file.empty());
  EXPECT_EQ(events.requests[1]->label, "seize");
  // Posting leaves the function in the request. Calling it for the first request must not run the
  // second one's.
  events.requests[0]->before();
  EXPECT_EQ(calls, (std::vector<std::string>{"before kill"}));

  run(stage.play_se(u"se076", 0.5f));
  EXPECT_EQ(sounds.lines, (std::vector<std::string>{"se076 0.500000"}));
}

}  // namespace
