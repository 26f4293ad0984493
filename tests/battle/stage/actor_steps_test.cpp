// The steps of the instant actor commands: what each changes on the actor
// it finds when it runs, and what it leaves alone.
#include <climits>
#include <cmath>
#include <vector>

#include "backends/render_view_state.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_fader.h"
#include "battle/stage/actor_holders.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/bogey.h"
#include "battle/stage/marker_refresh.h"
#include "battle/stage/warp.h"
#include "battle/stage/effects_kit.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

// Supplies a fixed view for the steps that depend on an actor's place on the screen. The view is a
// global, so it is written afresh for each case.
class ActorSteps : public effects_kit::EffectStage {
 protected:
  ActorSteps()
  {
    // The screen is the unit square: x and y of a world point are its
    // place on the screen, y upward.
    render::view_state_t& view = render::view_state;
    view.viewport = D3DVIEWPORT9{0, 0, 1280, 720, 0.0f, 1.0f};
    D3DXMatrixIdentity(&view.view_projection);
  }
};

TEST_F(ActorSteps, PlaceSetsCellAndPointOrNothing)
{
  const std::shared_ptr<actor_t> actor = add_actor(5, 1.0f, 2.0f, 3.0f);
  // Cells are 5 units wide along x and cell 0 lies at -25, so column 2.5 further down gives -25 +
  // 2.5 * 5 = -12.5.
  run(make_place_callback(stage, 5, {0, 0}));
  EXPECT_EQ(actor->position.x, -25.0f);
  EXPECT_EQ(actor->position.y, 2.0f) << "the height is kept";
  EXPECT_EQ(actor->position.z, 15.0f);
  EXPECT_EQ(actor->marker.cell, (horizontal_t<int>{0, 0}));
  // A cell that yields no usable point leaves the actor as it was, both position and marker.
  run(make_place_callback(stage, 5, {INT_MIN, 5}));
  EXPECT_EQ(actor->position.x, -25.0f);
  EXPECT_EQ(actor->marker.cell, (horizontal_t<int>{0, 0})) << "not even the cell";
  run(make_place_height_callback(stage, 5, {1, 0}, NAN));
  EXPECT_EQ(actor->position.y, 0.0f) << "a height that is not a number is 0";
  // The position keeps the fraction of the cell while the marker needs a whole one: 2.5 becomes 2,
  // where rounding half up would give 3.
  run(make_lift_callback(stage, 5, {2.5f, 1.0f}, 4.0f));
  EXPECT_EQ(actor->position.x, -12.5f);
  EXPECT_EQ(actor->position.y, 4.0f);
  EXPECT_EQ(actor->marker.cell, (horizontal_t<int>{2, 1})) << "rounded half to even";
  // Unlike the height of a placement, which becomes 0, an offset that is not a number leaves the
  // height alone.
  run(make_offset_callback(stage, 5, NAN));
  EXPECT_EQ(actor->position.y, 4.0f);
  // The height was 4 before, so the result 1.5 shows that the offset is not added to the current
  // height.
  run(make_offset_callback(stage, 5, 1.5f));
  EXPECT_EQ(actor->position.y, 1.5f);
}

TEST_F(ActorSteps, TheLeanFollowsTheSideOfTheScreen)
{
  const std::shared_ptr<actor_t> actor = add_actor(5, 0.0f, 0.0f, 0.0f);
  const float degree = 0.0174533f;
  struct case_t {
    float x, y, lean;
  };
  // The lean is one degree in radians. It is positive where x and y have the same sign, in the
  // lower left and upper right quarters, and negative in the other two and at the exact centre.
  const case_t cases[] = {{0.0f, 0.0f, -degree},
                          {-0.5f, -0.5f, degree},
                          {0.5f, 0.5f, degree},
                          {-0.5f, 0.5f, -degree},
                          {0.5f, -0.5f, -degree}};
  for (const case_t& c : cases) {
    // The lean is worked out from the place the actor has when the step runs, so one actor can go
    // through all the cases. The heading is set again each time so that a change to it would show.
    actor->set_position(D3DXVECTOR3(c.x, c.y, 0.0f));
    actor->heading = 0.25f;
    run(turn(stage, 5, true, true, 8));
    EXPECT_EQ(actor->lean, c.lean) << c.x << " " << c.y;
    EXPECT_EQ(actor->heading, 0.25f) << "a direction above 7 only leans";
  }
  // Direction 2 is a quarter turn, which fits directions 0 to 7 as eighths of a circle.
  run(turn(stage, 5, false, true, 2));
  EXPECT_NEAR(actor->heading, 3.14159265f / 2.0f, 1e-6);
}

TEST_F(ActorSteps, FixedHeadingAndHuggedFiguresKeepTheirRotation)
{
  const std::shared_ptr<actor_t> carrier = add_actor(6, 0.0f, 0.0f, 0.0f);
  const std::shared_ptr<actor_t> carried = add_actor(5, 5.0f, 0.0f, 0.0f);
  // This actor's figure has a fixed heading through its init, while unit 5 keeps its rotation
  // because it is being carried.
  const std::shared_ptr<actor_t> fixed = impl.add_actor(init_of(7, 8));
  carried->hug_by(*carrier, true);
  ASSERT_TRUE(carried->is_hugged());
  for (const std::int32_t unit : {5, 7}) {
    const std::shared_ptr<actor_t> actor = impl.find_actor(unit);
    puppet::holder_t* holder = actor->puppet->raw->holder.get();
    ASSERT_TRUE(holder);
    const float facing = holder->facing;
    // The step still records the new heading on the actor; what it leaves out is passing it on to
    // the figure's holder. Comparing with the facing read beforehand separates the two.
    run(make_heading_callback(stage, unit, false, true, 1.0f));
    EXPECT_EQ(actor->heading, 1.0f) << unit;
    EXPECT_EQ(holder->facing, facing) << unit;
  }
  // The carrier takes part in the same hug, yet its figure turns: the restriction falls on the
  // carried actor. The facing is the heading plus the actor's own offset.
  run(make_heading_callback(stage, 6, false, true, 1.0f));
  EXPECT_EQ(carrier->puppet->raw->holder->facing, 1.0f + carrier->heading_offset) << "a free figure turns";
}

TEST_F(ActorSteps, FadesReachTheFaderOnlyWhileTheirOwnerLives)
{
  const std::shared_ptr<actor_t> actor = add_actor(5, 0.0f, 0.0f, 0.0f);
  // The callbacks do not keep the owner alive; this variable does, so the reset below ends it.
  auto owner = std::make_shared<int>(0);
  const std::shared_ptr<actor_callback_t> fade = make_fade_callback(stage, 5, owner, 0.5, {}, 3, 0.25);
  const std::shared_ptr<actor_callback_t> show = make_show_callback(stage, 5, owner, 0.5, {}, 4);
  // Made while the owner is alive but run after it has gone. It must leave no request, which shows
  // that the owner is checked when the step runs and not when it is made.
  const std::shared_ptr<actor_callback_t> late = make_fade_callback(stage, 5, owner, 0.5, {}, 5, 0.0);
  run(fade);
  run(show);
  owner.reset();
  run(late);
  ASSERT_TRUE(actor->fader);
  const auto& requests = actor->fader->queue;
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].key, 3);
  EXPECT_TRUE(requests[0].fading);
  EXPECT_EQ(requests[0].target, 0.25);
  EXPECT_EQ(requests[1].key, 4);
  EXPECT_FALSE(requests[1].fading);
  // A show request takes no target from the caller and aims at full opacity, while the fade above
  // carries its own 0.25.
  EXPECT_EQ(requests[1].target, 1.0);
}

TEST_F(ActorSteps, HoldsLiveWithTheActorAndScaleSetsAtOnce)
{
  std::shared_ptr<actor_t> actor = add_actor(5, 0.0f, 0.0f, 0.0f);
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watched = token;
  // The token is moved in, so the test keeps no strong reference to it. That it is still alive
  // after the step has run means the actor now holds it.
  run(hold(stage, 5, std::move(token)));
  EXPECT_FALSE(watched.expired());
  // With a duration of 0 the scale is there right after the step, with no frame run in between.
  run(make_scale_callback(stage, 5, 2.0f, 0.0));
  EXPECT_EQ(actor->animated_scale, 2.0f);
  impl.erase_actor(5);
  // The test's own reference has to go as well, or the actor and its token would live on. The
  // frames then give the stage time to drop what it still holds.
  actor.reset();
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_TRUE(watched.expired()) << "the token goes with the actor";
}

TEST_F(ActorSteps, PairsHugsFootersAndErasure)
{
  const std::shared_ptr<actor_t> master = add_actor(5, 0.0f, 0.0f, 0.0f);
  const std::shared_ptr<actor_t> follower = add_actor(6, 5.0f, 0.0f, 0.0f);
  run(make_pair_callback(stage, {6}));
  EXPECT_FALSE(follower->bogey_link) << "one actor alone pairs with nothing";
  // The first actor found becomes the master and the others follow it. Unit 42 does not exist, so
  // unit 6 is the one follower and the master has a single link.
  run(make_pair_callback(stage, {5, 42, 6}));
  EXPECT_TRUE(follower->bogey_link) << "a missing unit is passed over";
  EXPECT_EQ(master->bogey_links.size(), 1u);

  follower->hug_by(*master, true);
  run(make_end_hug_callback(stage, 6));
  // Ending a hug does not remove it at once: it can still be locked here and is on its way through
  // the setting-down states.
  const std::shared_ptr<actor_t::hug_t> hug = follower->hug.lock();
  ASSERT_TRUE(hug);
  EXPECT_GE(hug->state, actor_t::hug_t::setting_down) << "the hug is being ended";

  run(footer_text(stage, 5, u"name"));
  EXPECT_TRUE(master->footer);

  // The lookup fails at once, although the local pointer still keeps the actor object alive.
  run(erase_actor(stage, 6));
  EXPECT_EQ(impl.find_actor(6), nullptr);
}

TEST_F(ActorSteps, MotionsPlayWhileTheirOwnerLivesAndKeepOnlyTheirFollowUp)
{
  const std::shared_ptr<actor_t> actor = add_actor(5, 0.0f, 0.0f, 0.0f);
  // Serves both as the entry already in the list and as the living owner of the later motions. The
  // numbers inside these tokens have no meaning; the pointers are compared by address.
  const auto earlier = std::make_shared<int>(0);
  actor->animation_keep.push_back(earlier);
  run(make_motion_callback(stage, 5, 1, std::weak_ptr<const void>{}, 0.0, std::make_shared<int>(1)));
  ASSERT_EQ(actor->animation_keep.size(), 1u) << "an owner that has gone plays nothing";
  run(make_motion_callback(stage, 5, 0, earlier, 0.0, std::make_shared<int>(1)));
  ASSERT_EQ(actor->animation_keep.size(), 1u) << "the no-motion entry plays nothing";
  const auto follow_up = std::make_shared<int>(2);
  // A motion that does play replaces the whole list, so the earlier entry is gone and the
  // follow-up stands alone. The two refused motions above left the list as it was, without adding
  // their own follow-up.
  run(make_motion_callback(stage, 5, 1, earlier, 0.5, follow_up));
  ASSERT_EQ(actor->animation_keep.size(), 1u);
  EXPECT_EQ(actor->animation_keep[0], follow_up);
  run(make_motion_play_callback(stage, 5, motion_name_table(7), 0.0, nullptr));
  EXPECT_TRUE(actor->animation_keep.empty()) << "no follow-up leaves the list empty";
}

TEST_F(ActorSteps, ABegunHugKeepsItsPartnerAndAForcedOneStartsAnew)
{
  const std::shared_ptr<actor_t> carrier = add_actor(6, 0.0f, 0.0f, 0.0f);
  const std::shared_ptr<actor_t> carried = add_actor(5, 5.0f, 0.0f, 0.0f);
  run(make_begin_hug_callback(stage, 5, 42, true));
  EXPECT_FALSE(carried->is_hugged()) << "no partner, no hug";
  run(make_begin_hug_callback(stage, 5, 6, true));
  // Holding the first hug keeps its state readable after it is replaced. It also keeps its address
  // in use, so the comparison with the forced hug below cannot match by chance.
  const std::shared_ptr<actor_t::hug_t> first = carried->hug.lock();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->carrier, carrier.get());
  run(make_begin_hug_callback(stage, 5, 6, false));
  EXPECT_EQ(carried->hug.lock(), first) << "already hugging that partner";
  // The partner is the same as before. A plain begin keeps the running hug in that case, while a
  // forced one makes a new hug and sends the old one into setting down.
  run(make_force_hug_callback(stage, 5, 6));
  const std::shared_ptr<actor_t::hug_t> forced = carried->hug.lock();
  ASSERT_TRUE(forced);
  EXPECT_NE(forced, first);
  EXPECT_GE(first->state, actor_t::hug_t::setting_down) << "the old hug ends";
}

TEST_F(ActorSteps, AurasConditionsAndBogeyPauses)
{
  const std::shared_ptr<actor_t> master = add_actor(5, 0.0f, 0.0f, 0.0f);
  const std::shared_ptr<actor_t> follower = add_actor(6, 5.0f, 0.0f, 0.0f);
  // The first number of the aura entry is its slot in the actor's auras, and the flag switches
  // that slot on or off.
  run(make_aura_callback(stage, 5, {2, 1.0f, 1.0f}, true));
  EXPECT_TRUE(master->auras[2]);
  run(make_aura_callback(stage, 5, {2, 1.0f, 1.0f}, false));
  EXPECT_FALSE(master->auras[2]);
  run(make_conditions_callback(stage, 5, {3}, {{2, 1.0f, 1.0f}}));
  EXPECT_TRUE(master->conditions);
  EXPECT_TRUE(master->auras[2]) << "the conditions' auras come with them";

  run(make_pair_callback(stage, {5, 6}));
  ASSERT_TRUE(follower->bogey_link);
  run(make_bogey_callback(stage, 5, std::weak_ptr<const void>{}, 1u));
  EXPECT_TRUE(follower->bogey_link->follow_holds.empty()) << "an owner that has gone pauses nothing";
  const auto owner = std::make_shared<int>(0);
  // The mask 1 places a hold on following and none on looking. The link keeps the owner as a weak
  // reference, so the pause does not prolong the owner's life.
  run(make_bogey_callback(stage, 5, owner, 1u));
  ASSERT_EQ(follower->bogey_link->follow_holds.size(), 1u);
  EXPECT_EQ(follower->bogey_link->follow_holds[0].lock(), owner);
  EXPECT_TRUE(follower->bogey_link->look_holds.empty());
}

// Stands in for the floor's refresher and notes the flag of each call, so that both the number of
// calls and the value passed on can be checked.
struct refresh_recorder_t : marker_refresher_t {
  void refresh_markers(implement_t&, bool keep) override { calls.push_back(keep); }
  std::vector<bool> calls;
};

TEST_F(ActorSteps, MarkerStepsWatchTheGivenUnitsAndRefreshTheFloor)
{
  const std::shared_ptr<actor_t> first = add_actor(5, 0.0f, 0.0f, 0.0f);
  const std::shared_ptr<actor_t> second = add_actor(6, 5.0f, 0.0f, 0.0f);
  // Switched on beforehand, so that finding it off afterwards is the work of the step: the given
  // set replaces the watched units and is not added to them.
  second->marker.watched = true;
  run(make_marker_set_callback(stage, {5}));
  EXPECT_TRUE(first->marker.watched);
  EXPECT_FALSE(second->marker.watched) << "off when its unit is not in the set";

  run(make_marker_blind_callback(stage, true));
  EXPECT_TRUE(marker_blind());
  // The blind flag is global, so the case ends with it off again.
  run(make_marker_blind_callback(stage, false));
  EXPECT_FALSE(marker_blind());

  refresh_recorder_t refresher;
  // Declared after the recorder and therefore destroyed before it, so the installed refresher does
  // not outlive the object it points to.
  scoped_install<marker_refresher_t> installed(marker_refresher(), refresher);
  run(make_marker_refresh_callback(stage, true));
  EXPECT_EQ(refresher.calls, std::vector<bool>{true});
}

}  // namespace
