// The camera follows the regarded actor: locked or gliding, leading it while
// it moves, and standing still while a follow blocker lives.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "backends/render_view_state.h"
#include "battle/kit/stage_kit.h"
#include "runtime/three_d.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

class CameraFollow : public battle_kit::StageFixture {
 protected:
  // The camera target at the origin, gliding at speed 2.
  void SetUp() override
  {
    view.set_look_at(D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.0f);
    view.owner_camera_speeds->target_x = 2.0f;
  }
  // Where the camera is heading, as opposed to speed_x, which is the live speed at which it moves
  // there.
  float target_x() const { return view.camera_target->target_x; }
  float speed_x() const { return view.live.camera_speed.at_x; }
};

TEST_F(CameraFollow, LeadsAMovingActorAlongItsWay)
{
  auto actor = add_actor(1, 1, 0, 0);
  impl.regard(1);
  EXPECT_EQ(impl.follow_state, -1) << "away from the camera target: gliding";
  auto token = std::make_shared<int>(0);
  // The actor counts as moving while a token in this list is alive. The list does not own it, so
  // resetting the local pointer is enough to end the move.
  actor->moving.push_back(token);
  actor->set_position(D3DXVECTOR3(2.0f, 0.0f, 0.0f));
  impl.follow_regarded();
  // The actor stands at 2, so the target is 2 + 2.5.
  EXPECT_FLOAT_EQ(target_x(), 4.5f) << "2.5 ahead toward east";
  EXPECT_NEAR(view.camera_target->target_z, 0.0f, 1e-6);
  token.reset();
  impl.follow_regarded();
  EXPECT_FLOAT_EQ(target_x(), 2.0f) << "standing: the lead is dropped";
}

TEST_F(CameraFollow, GlidesFasterFromFurtherAway)
{
  const struct {
    float distance;
    float speed;
  } cases[] = {{2.5f, 2.0f * std::sqrt(0.5f)}, {0.2f, 2.0f * 0.25f}, {4.0f, 2.0f * std::sqrt(0.8f)}, {6.0f, 2.0f}};
  int unit = 1;
  for (const auto& c : cases) {
    // Brings the camera back to the origin, so that the actor's x is the distance of this case.
    view.set_look_at(D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.0f);
    add_actor(unit, c.distance, 0, 0);
    impl.regard(unit++);
    impl.follow_regarded();
    EXPECT_EQ(target_x(), c.distance) << c.distance;
    EXPECT_FLOAT_EQ(speed_x(), c.speed) << c.distance;
  }
}

TEST_F(CameraFollow, WatchedOffsetIsTheActorsScreenDistanceFromTheTarget)
{
  const render::view_state_t saved = render::view_state;
  render::view_state.viewport = {0, 0, 1280, 720, 0.0f, 1.0f};
  D3DXMatrixIdentity(&render::view_state.view_projection);

  EXPECT_EQ(impl.watched_offset(), (std::array<float, 2>{0.0f, 0.0f})) << "nothing watched";
  auto actor = add_actor(1, 0.5f, 0.25f, 0.0f);
  impl.focus = actor;
  // With the identity matrix the screen runs from -1 to 1 over 1280 by 720 pixels: 0.5 * 640 =
  // 320, and -0.25 * 360 = -90 because pixel rows count downward.
  EXPECT_EQ(impl.watched_offset(), (std::array<float, 2>{320.0f, -90.0f}));
  actor->set_position(D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(impl.watched_offset(), (std::array<float, 2>{0.0f, 0.0f})) << "on the target";
  // Moved off the target first, so that the zero offset below comes from the actor being gone and
  // not from its place.
  actor->set_position(D3DXVECTOR3(0.5f, 0.25f, 0.0f));
  impl.erase_actor(1);
  actor.reset();
  EXPECT_EQ(impl.watched_offset(), (std::array<float, 2>{0.0f, 0.0f})) << "the watched actor is gone";

  render::view_state = saved;
}

TEST_F(CameraFollow, ABlockerHoldsTheCameraAndResetsTheSnapState)
{
  auto actor = add_actor(1, 0, 0, 0);
  impl.regard(1);
  EXPECT_EQ(impl.follow_state, 1) << "already there: locked";
  auto blocker = std::make_shared<int>(0);
  impl.regard_blockers.push_back(blocker);
  EXPECT_FALSE(impl.is_following());
  actor->set_position(D3DXVECTOR3(3.0f, 0.0f, 0.0f));
  impl.follow_regarded();
  EXPECT_EQ(target_x(), 0.0f);
  // The state 1 is locked, -1 gliding and 0 undecided. Going back to 0 makes the next follow
  // choose again by distance; otherwise the old lock would carry over to an actor now 3 units
  // away.
  EXPECT_EQ(impl.follow_state, 0);
  blocker.reset();
  EXPECT_TRUE(impl.is_following());
  impl.follow_regarded();
  EXPECT_EQ(impl.follow_state, -1) << "decided anew: gliding";
  EXPECT_EQ(target_x(), 3.0f);
}

}  // namespace
