// The facade's actor commands: nothing happens before a driver starts
// them; then they place, lean, fade, change and erase the unit's actor.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "backends/render_view_state.h"
#include "battle/kit/stage_kit.h"
#include "battle/stage/actor_fader.h"
#include "dungeon/grid.h"
#include "puppet/puppet.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

class StageFactories : public battle_kit::StageFixture {
 protected:
  StageFactories()
  {
    stratum::set_current_floor_size(10, 8);
    // The screen is the unit square around the origin, so the world origin
    // projects onto the centre of the display.
    render::view_state.viewport = D3DVIEWPORT9{0, 0, 1280, 720, 0.0f, 1.0f};
    D3DXMatrixIdentity(&render::view_state.view_projection);
  }
};

TEST_F(StageFactories, CommandsActOnlyWhenADriverStartsThem)
{
  auto actor = add_actor(1, 1.0f, 2.0f, 3.0f);
  auto owner = std::make_shared<int>(0);
  const std::shared_ptr<driver::node_t> commands[] = {stage.place(1, {0, 0}),
                                                      stage.dead(1, true),
                                                      stage.change_form(1, 14, 2.0f, 1.0f, 0),
                                                      stage.fade(1, owner, true, false, 0, 0.0),
                                                      stage.erase_actor(1),
                                                      stage.turn(1, 2, true, true)};
  frame();
  EXPECT_EQ(actor->position.x, 1.0f);
  EXPECT_EQ(actor->kind, 1);
  EXPECT_FALSE(actor->fader);
  EXPECT_EQ(impl.find_actor(1), actor);

  run(commands[0]);
  EXPECT_EQ(actor->position.x, -25.0f);
  EXPECT_EQ(actor->position.y, 2.0f);
  EXPECT_EQ(actor->position.z, 15.0f);
}

TEST_F(StageFactories, PlacingSkipsMissingCellsAndZeroesAMissingHeight)
{
  auto actor = add_actor(1, 1.0f, 2.0f, 3.0f);
  run(stage.place(1, {INT_MIN, 5}));
  run(stage.place(1, {5, INT_MIN}));
  EXPECT_EQ(actor->position.x, 1.0f);
  EXPECT_EQ(actor->position.z, 3.0f);
  run(stage.place_at_height(1, {2, 3}, NAN));
  EXPECT_EQ(actor->position.x, -15.0f);
  EXPECT_EQ(actor->position.y, 0.0f);
  run(stage.set_height(1, NAN));
  EXPECT_EQ(actor->position.y, 0.0f);
}

TEST_F(StageFactories, TheScreenCentreLeansAsRightAndLower)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  const float heading = actor->heading;
  run(stage.turn(1, 8, true, true));
  EXPECT_FLOAT_EQ(actor->lean, -0.017453292f);
  EXPECT_EQ(actor->heading, heading);
  run(stage.turn(1, 2, false, true));
  EXPECT_EQ(actor->heading, 1.5707964f);
}

TEST_F(StageFactories, TheDeadFadeOutOrVanishAndAreErased)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  const std::shared_ptr<driver::node_t> dying = stage.dead(1, false);
  run(dying);
  for (int i = 0; i < 5; ++i) frame(0.05);
  EXPECT_EQ(impl.find_actor(1), actor);
  for (int i = 0; i < 6; ++i) frame(0.05);
  EXPECT_EQ(impl.find_actor(1), nullptr);
  EXPECT_TRUE(dying->finished());

  auto other = add_actor(2, 0.0f, 0.0f, 0.0f);
  const std::shared_ptr<driver::node_t> vanishing = stage.dead(2, true);
  run(vanishing);
  const auto alphas = puppet::puppet_t::share_factors(other->puppet->raw->opacity_factors);
  ASSERT_EQ(alphas.size(), 1u);
  EXPECT_GT(*alphas[0], 0.0);
  EXPECT_LT(*alphas[0], 1e-300);
  EXPECT_EQ(impl.find_actor(2), other);
  frame();
  EXPECT_EQ(impl.find_actor(2), nullptr);

  // A unit without an actor ends at once and erases nothing.
  const std::shared_ptr<driver::node_t> nobody = stage.dead(9, false);
  run(nobody);
  EXPECT_TRUE(nobody->finished());
}

TEST_F(StageFactories, FadesAndShowsGoThroughTheFader)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  EXPECT_FALSE(stage.is_fading(1));
  auto owner = std::make_shared<int>(0);
  run(stage.fade(1, owner, true, false, 0, 0.25));
  EXPECT_TRUE(stage.is_fading(1));
  EXPECT_EQ(*actor->fader->factor, 0.25);
  run(stage.show(1, owner, {}, {}, -1));
  EXPECT_FALSE(stage.is_fading(1));
  EXPECT_FALSE(stage.is_fading(9));
}

// The first unit given is the one the others accompany, whatever its id.
TEST_F(StageFactories, BogeysFollowTheFirstUnitGiven)
{
  auto accompanied = add_actor(3, 0.0f, 0.0f, 0.0f);
  auto companion = add_actor(1, 0.0f, 0.0f, 0.0f);
  run(stage.connect_bogeys({3}));
  run(stage.connect_bogeys({9, 1}));
  EXPECT_FALSE(companion->bogey_link);
  run(stage.connect_bogeys({3, 1, 9}));
  EXPECT_EQ(accompanied->bogey_links.size(), 1u);
  EXPECT_TRUE(companion->bogey_link);
  EXPECT_FALSE(accompanied->bogey_link);
}

}  // namespace
