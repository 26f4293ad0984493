// The facade's actor commands: nothing happens before a driver starts
// them; then they place, lean, fade, change and erase the unit's actor.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "backends/render_view_state.h"
#include "battle/kit/stage_kit.h"
#include "battle/stage/aura_emitters.h"
#include "battle/stage/actor_fader.h"
#include "battle/stage/floor_marker_refresher.h"
#include "battle/stage/marker_refresh.h"
#include "battle/stage/warp.h"
#include "battle/stage/movement.h"
#include "battle/stage/overlays.h"
#include "battle/stage/stage_math.h"
#include "dungeon/grid.h"
#include "dungeon/rogue_map.h"
#include "dungeon/stratum.h"
#include "puppet/puppet.h"
#include "puppet/smoke_port.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

// Gives the tests a floor and a projection with known numbers, so that positions, leans and turns
// can be compared with literals.
class StageFactories : public battle_kit::StageFixture {
 protected:
  StageFactories()
  {
    // On this floor cell {0, 0} lies at x -25 and z 15, and column 2 at x -15, so a column is 5
    // units wide. The literal positions in the tests depend on this size.
    stratum::set_current_floor_size(10, 8);
    // The screen is the unit square around the origin, so the world origin
    // projects onto the centre of the display.
    render::view_state.viewport = D3DVIEWPORT9{0, 0, 1280, 720, 0.0f, 1.0f};
    // With the identity matrix world coordinates serve as screen coordinates: the origin lands at
    // pixel (640, 360) of the 1280 by 720 viewport.
    D3DXMatrixIdentity(&render::view_state.view_projection);
  }
};

TEST_F(StageFactories, CommandsActOnlyWhenADriverStartsThem)
{
  auto actor = add_actor(1, 1.0f, 2.0f, 3.0f);
  auto owner = std::make_shared<int>(0);
  // Building the commands must leave the actor alone, so all six are made first and a frame is
  // passed before anything is checked.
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

  // Only the first command is started. It writes x and z, and the height of 2 survives because
  // place takes no height.
  run(commands[0]);
  EXPECT_EQ(actor->position.x, -25.0f);
  EXPECT_EQ(actor->position.y, 2.0f);
  EXPECT_EQ(actor->position.z, 15.0f);
}

TEST_F(StageFactories, PlacingSkipsMissingCellsAndZeroesAMissingHeight)
{
  auto actor = add_actor(1, 1.0f, 2.0f, 3.0f);
  // One missing coordinate cancels both: with the column absent, the valid row 5 must not move z
  // away from 3.
  run(stage.place(1, {INT_MIN, 5}));
  run(stage.place(1, {5, INT_MIN}));
  EXPECT_EQ(actor->position.x, 1.0f);
  EXPECT_EQ(actor->position.z, 3.0f);
  // Unlike place, this form writes the height as well, and a missing one becomes 0 instead of
  // keeping the old 2.
  run(stage.place_at_height(1, {2, 3}, NAN));
  EXPECT_EQ(actor->position.x, -15.0f);
  EXPECT_EQ(actor->position.y, 0.0f);
  // The missing height must not be stored as it is: NaN equals nothing, itself included, so the
  // check would fail.
  run(stage.set_height(1, NAN));
  EXPECT_EQ(actor->position.y, 0.0f);
}

TEST_F(StageFactories, TheScreenCentreLeansAsRightAndLower)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  const float heading = actor->heading;
  // Direction 8 is outside the eight directions 0 to 7, so the heading stays as it was, while the
  // lean is still applied: -0.01745 radians, which is one degree.
  run(stage.turn(1, 8, true, true));
  EXPECT_FLOAT_EQ(actor->lean, -0.017453292f);
  EXPECT_EQ(actor->heading, heading);
  // Direction 2 is two steps of 45 degrees, hence a heading of a quarter turn, 1.5708.
  run(stage.turn(1, 2, false, true));
  EXPECT_EQ(actor->heading, 1.5707964f);
}

// The footer's third form shows the text on a figure without an HP gauge
// and the gauge on any other.
TEST_F(StageFactories, TheFooterShowsTheTextOnlyWhereTheRecordHasNoGauge)
{
  auto gauged = add_actor(1, 0.0f, 0.0f, 0.0f);
  // This actor is built by hand to get kind 13, whose record has no gauge. Both units then receive
  // the same footer arguments, so the record alone makes the difference.
  auto plain = impl.add_actor(init_of(2, 13));
  run(stage.footer(1, u"imp", 0, 5.0, 10.0));
  run(stage.footer(2, u"imp", 0, 5.0, 10.0));
  ASSERT_TRUE(gauged->footer);
  EXPECT_NE(gauged->footer->hp, nullptr);
  ASSERT_TRUE(plain->footer);
  EXPECT_EQ(plain->footer->hp, nullptr);
  ASSERT_NE(plain->footer->text, nullptr);
  EXPECT_EQ(plain->footer->text->text, u"imp");
}

TEST_F(StageFactories, TheDeadFadeOutOrVanishAndAreErased)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  const std::shared_ptr<driver::node_t> dying = stage.dead(1, false);
  run(dying);
  // Five frames of 0.05 s leave the actor in place at 0.25 s; six more bring the time to 0.55 s,
  // by which the fade is over and the actor erased.
  for (int i = 0; i < 5; ++i) frame(0.05);
  EXPECT_EQ(impl.find_actor(1), actor);
  for (int i = 0; i < 6; ++i) frame(0.05);
  EXPECT_EQ(impl.find_actor(1), nullptr);
  EXPECT_TRUE(dying->finished());

  auto other = add_actor(2, 0.0f, 0.0f, 0.0f);
  const std::shared_ptr<driver::node_t> vanishing = stage.dead(2, true);
  run(vanishing);
  // The shared factors are read from the figure itself, which must hold exactly one here, the one
  // the command added.
  const auto alphas = puppet::puppet_t::share_factors(other->puppet->raw->opacity_factors);
  ASSERT_EQ(alphas.size(), 1u);
  // Vanishing sets a factor that is tiny but still above zero, so a test for exactly 0 would miss
  // it.
  EXPECT_GT(*alphas[0], 0.0);
  EXPECT_LT(*alphas[0], 1e-300);
  // The figure is invisible at once, but the actor is still found until the next frame erases it.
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
  // The factor has its value of 0.25 as soon as the command has run; no frame passes before the
  // check.
  run(stage.fade(1, owner, true, false, 0, 0.25));
  EXPECT_TRUE(stage.is_fading(1));
  EXPECT_EQ(*actor->fader->factor, 0.25);
  // Shown with the same owner that started the fade, which ends it.
  run(stage.show(1, owner, {}, {}, -1));
  EXPECT_FALSE(stage.is_fading(1));
  // Asking about a unit without an actor is allowed and answers no.
  EXPECT_FALSE(stage.is_fading(9));
}

// The first unit given is the one the others accompany, whatever its id.
TEST_F(StageFactories, BogeysFollowTheFirstUnitGiven)
{
  // The accompanied unit has the higher id, so a choice by lowest id would link the pair the wrong
  // way round.
  auto accompanied = add_actor(3, 0.0f, 0.0f, 0.0f);
  auto companion = add_actor(1, 0.0f, 0.0f, 0.0f);
  // A unit given alone has nobody to follow it, so this makes no link.
  run(stage.connect_bogeys({3}));
  // The first unit, 9, has no actor. Unit 1 is not promoted to its place, and nothing is linked.
  run(stage.connect_bogeys({9, 1}));
  EXPECT_FALSE(companion->bogey_link);
  // A missing unit among the followers is merely left out: of 1 and 9 only unit 1 is linked.
  run(stage.connect_bogeys({3, 1, 9}));
  EXPECT_EQ(accompanied->bogey_links.size(), 1u);
  EXPECT_TRUE(companion->bogey_link);
  EXPECT_FALSE(accompanied->bogey_link);
}

// Blurs, falls and waits leave the figure alone; every other move follows it.
TEST_F(StageFactories, MovesFollowTheFigureUnlessTheyOnlyFadeOrFall)
{
  auto owner = std::make_shared<int>(0);
  const step_t::heights_t hop{1.0f, 1.0f};
  const step_t::times_t times{0.2, 0.2};
  // No actor exists in this test and none of the commands is started: what is checked here is
  // settled when the facade builds the command. A new kind of move needs a row with its own
  // answer.
  const struct {
    const char* name;
    std::shared_ptr<driver::node_t> command;
    bool follows;
  } cases[] = {
      {"fly", stage.fly(1, {2, 2}, 1.0), true},
      {"run", stage.run(1, {2, 2}, 0.2), true},
      {"blur", stage.blur(1, owner), false},
      {"toss", stage.toss(1, 3.0f, 0.5, 1.0), true},
      {"hiscale", stage.hiscale(1, owner, 16.0f, 2.0f), true},
      {"launch", stage.launch(1, 1.0), true},
      {"subside", stage.subside(1, 1.0), false},
      {"drop", stage.drop(1, 1.0), false},
      {"stepback", stage.stepback(1, {1.0f, 1.0f}, 2, 1.0f, 0.4), true},
      {"step", stage.step(1, {2.0f, 2.0f}, 0.0f, {}, hop, times, 1.0f, nullptr, {}, 0.1), true},
      {"step from a cell", stage.step(1, {2, 2}, 2u, hop, times, 1.0f, nullptr, 0.1), true},
      {"move2", stage.move2(1, {2, 2}, 3, 0.5, false, 0.0f), true},
      {"recipro", stage.recipro(1, {2, 2}, {3.0f, 3.0f}, 0.1, 0.1, 0.1), true},
      {"dynamic", stage.dynamic(1, 2, 0, 1.0f, 0.5), true},
  };
  for (const auto& c : cases) {
    // The facade hands out plain driver nodes, so the cast also proves that each move is a
    // sustained actor command.
    auto command = std::dynamic_pointer_cast<sustained_actor_command_t>(c.command);
    ASSERT_NE(command, nullptr) << c.name;
    EXPECT_EQ(command->follow_puppet, c.follows) << c.name;
    EXPECT_EQ(command->unit, 1) << c.name;
  }
  auto launch = std::dynamic_pointer_cast<launch_t>(stage.launch(1, 1.0));
  // The 1.0 passed to launch is not its duration.
  EXPECT_EQ(launch->duration, 0.1549193338482967);
}

TEST_F(StageFactories, AHopBackEndsTurnedTheWayItsDirectionSteps)
{
  const struct {
    std::uint32_t direction;
    float heading;
  } cases[] = {{0, 0.0f}, {2, 1.5707964f}, {7, -0.78539819f}};
  for (const auto& c : cases) {
    auto back = std::dynamic_pointer_cast<stepback_t>(stage.stepback(1, {1.0f, 1.0f}, c.direction, 1.0f, 0.4));
    EXPECT_FLOAT_EQ(back->final_heading, c.heading) << c.direction;
  }
  auto nowhere = std::dynamic_pointer_cast<stepback_t>(stage.stepback(1, {1.0f, 1.0f}, 8, 1.0f, 0.4));
  // A direction outside 0 to 7 gives no heading to end on, which is kept as NaN. It has to be
  // tested with isnan, since a comparison with NaN is false.
  EXPECT_TRUE(std::isnan(nowhere->final_heading));
}

// A step toward an explicit point goes there, not one cell along its direction.
TEST_F(StageFactories, AStepFromACellGoesToItsExplicitPoint)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  run(stage.place(1, {2, 2}));
  const step_t::times_t times{0.2, 0.2};
  // The goal {5, 2} is three columns from the start, so a step of a single cell could not reach it
  // by chance.
  const std::shared_ptr<driver::node_t> step =
      stage.step(1, {2, 2}, 2u, {1.0f, 1.0f}, times, {5.0f, 2.0f}, nullptr, 1.0);
  run(step);
  // The frame state is filled in by hand so that the step can be advanced directly, in steps of
  // exactly 0.1 s.
  inputter::state_t state;
  state.dt = 0.1;
  state.live = true;
  // Two advances make 0.2 s, the first of the step's times. The actor has arrived by then, but the
  // command is not finished because it still has time left.
  for (int i = 0; i < 2; ++i) std::dynamic_pointer_cast<step_t>(step)->advance(state);
  EXPECT_EQ(actor->position.x, cell_world_point({5, 2}).x);
  EXPECT_FALSE(step->finished());
}

TEST_F(StageFactories, AWarpHoldsTheActorAtItsEndUntilTheWatchedCommandEnds)
{
  // Without a warp the facade still returns a node, so a caller can chain further commands to it.
  EXPECT_NE(std::dynamic_pointer_cast<driver::dummy_t>(stage.warp(1, nullptr, nullptr)), nullptr);

  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  auto route = std::make_shared<relocation_t>();
  route->start_cell = {2, 2};
  route->end_cell = {5, 3};
  auto warp = std::make_shared<warp_t>();
  warp->unit = 1;
  warp->route = route;
  // The command does not keep this object alive; the test holds the only owner and decides when
  // the wait is over.
  auto watched = std::make_shared<int>(0);
  run(stage.warp(1, warp, watched));
  frame();
  // The actor is already at the end cell and stays there while the watched object lives.
  EXPECT_EQ(actor->position.x, cell_world_point({5, 3}).x);
  watched.reset();
  frame();
  frame();
  // Once the watched object is gone the actor is back at the start cell of the route, and what the
  // warp had made is released.
  EXPECT_EQ(actor->position.x, cell_world_point({2, 2}).x);
  EXPECT_TRUE(warp->made.expired());
}

// The lower unit turns onto the point, the other onto the lower one's place;
// the actors' own positions stay where they were.
TEST_F(StageFactories, APairSwapsOnlyWithTwoActors)
{
  auto lower = add_actor(1, 0.0f, 0.0f, 0.0f);
  auto upper = add_actor(4, 0.0f, 0.0f, 0.0f);
  run(stage.place(1, {2, 2}));
  run(stage.place(4, {6, 2}));
  // Actor and figure have separate positions. The figures are put where their actors stand because
  // the swap moves the figures and leaves the actors.
  lower->puppet->raw->position = lower->position;
  upper->puppet->raw->position = upper->position;
  const D3DXVECTOR3 kept = upper->position;

  // Neither this call nor the next has two different actors: unit 9 does not exist, and the next
  // names unit 4 twice. Both must leave the figures alone.
  run(stage.swap_pair(4, 9, {3.0f, 5.0f}, {}, 0.2));
  run(stage.swap_pair(4, 4, {3.0f, 5.0f}, {}, 0.2));
  // Four frames of 0.1 s are twice the swap's 0.2 s, so a swap that had wrongly started would
  // show.
  for (int i = 0; i < 4; ++i) frame(0.1);
  EXPECT_EQ(upper->puppet->raw->position.x, kept.x);

  // The higher unit is named first, yet unit 1 goes to the point: the roles follow the ids, not
  // the order of the arguments.
  run(stage.swap_pair(4, 1, {3.0f, 5.0f}, {}, 0.2));
  for (int i = 0; i < 4; ++i) frame(0.1);
  EXPECT_NEAR(lower->puppet->raw->position.x, grid_world_point({3.0f, 5.0f}).x, 1e-4f);
  EXPECT_NEAR(lower->puppet->raw->position.z, grid_world_point({3.0f, 5.0f}).z, 1e-4f);
  // Cell {2, 2} is where the lower unit was placed before the swap, not the point it has turned
  // onto.
  EXPECT_NEAR(upper->puppet->raw->position.x, cell_world_point({2, 2}).x, 1e-4f);
  EXPECT_EQ(upper->position.x, kept.x);
}

TEST_F(StageFactories, AUnitSwapFadesItsFigureOutAtThePoint)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  run(stage.swap(1, false, {2.0f, 2.0f}, {}, 0.2));
  // Runs to 0.4 s, past the 0.2 s of the swap, so the figure has reached the point. The actor
  // itself stays at x 0.
  for (int i = 0; i < 4; ++i) frame(0.1);
  EXPECT_EQ(actor->puppet->raw->position.x, grid_world_point({2.0f, 2.0f}).x);
  EXPECT_EQ(actor->position.x, 0.0f);
}

// Counting from the start count in ascending unit order: the actor that makes
// the count 1 stands behind the point, the one that makes it 2 on it.
TEST_F(StageFactories, PuppetsArePutByTheirPlaceInTheCount)
{
  auto first = add_actor(1, 0.0f, 0.0f, 0.0f);
  auto second = add_actor(2, 0.0f, 0.0f, 0.0f);
  auto third = add_actor(3, 0.0f, 0.0f, 0.0f);
  const float_pair point{4.0f, 4.0f};
  // Sorted, the units are 1, 2, 3 and 9. Unit 1 makes the count 1 and stands behind the point,
  // unit 2 makes it 2 and stands on it, and unit 3 comes too late and is not moved. Unit 9 has no
  // actor.
  run(stage.put_puppets_at({3, 9, 2, 1}, 0, point));
  EXPECT_NE(first->puppet->raw->position.x, 0.0f);
  EXPECT_NE(first->puppet->raw->position.x, grid_world_point(point).x);
  EXPECT_EQ(second->puppet->raw->position.x, grid_world_point(point).x);
  EXPECT_EQ(third->puppet->raw->position.x, 0.0f);
  // Only figures are put in place; the actor's own position does not change.
  EXPECT_EQ(first->position.x, 0.0f);

  // A start count of 1 puts the first actor on the point itself.
  run(stage.put_puppets_at({3}, 1, {1.0f, 1.0f}));
  EXPECT_EQ(third->puppet->raw->position.x, grid_world_point({1.0f, 1.0f}).x);
}

TEST_F(StageFactories, AnUnnamedAnimationStillReplacesWhatItKeeps)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  auto old = std::make_shared<int>(1);
  auto kept = std::make_shared<int>(2);
  actor->animation_keep.push_back(old);
  // The empty name starts nothing new to look at, but the list of kept objects is replaced, not
  // extended: the old one is let go and the new one is held.
  run(stage.play_animation(1, "", 0, 0.0, kept));
  EXPECT_EQ(actor->animation_keep, (std::vector<std::shared_ptr<const void>>{kept}));
  // The other overload is given nothing to keep, so it leaves the list empty.
  run(stage.play_animation(1, "", nullptr, puppet::face_ex{}, 0.0));
  EXPECT_TRUE(actor->animation_keep.empty());
}

TEST_F(StageFactories, RefreshingMarkersPassesKeepToTheFloorMap)
{
  // Stands in for the floor map and notes the keep flag of each call, so the test sees both how
  // often and with what the command calls it.
  struct recording_refresher_t : marker_refresher_t {
    std::vector<bool> calls;
    void refresh_markers(implement_t&, bool keep) override { calls.push_back(keep); }
  } refresher;
  // Declared after the refresher, so it is destroyed first and the port does not outlast the
  // object it refers to.
  scoped_install<marker_refresher_t> installed(marker_refresher(), refresher);
  const std::shared_ptr<driver::node_t> refresh = stage.refresh_markers(true);
  EXPECT_TRUE(refresher.calls.empty());
  run(refresh);
  run(stage.refresh_markers(false));
  EXPECT_EQ(refresher.calls, (std::vector<bool>{true, false}));
}

// Counts the tiles with the revealed flag alone; a tile that was merely seen does not count.
int revealed_tiles(const ROGUE::CRogueMap& map)
{
  int revealed = 0;
  for (const ROGUE::RogueTip& tile : map.tiles) revealed += (tile.flags & ROGUE::flag_revealed) != 0;
  return revealed;
}

// The floor map follows the mode's first bit only as it changes: set, the
// whole floor is revealed; cleared, what was only revealed is hidden again,
// unless the map is kept; tiles seen stay known.
TEST_F(StageFactories, TheFloorMapFollowsTheMarkerModesRevealBit)
{
  tobiro::stratum::stratum_holder holder;
  ASSERT_TRUE(
      tobiro::stratum::build_with(holder, {}, [](ROGUE::CRogueMap& m) { ROGUE::CreateSingleRoomMap(m, 21, 15); }));
  // A borrowed pointer into the holder, which lives only as long as this test. It is cleared at
  // the end so the fixture is not left with a floor that is gone.
  impl.floor = holder.floor.get();
  const ROGUE::CRogueMap& map = holder.floor->map();
  const int tiles = int(map.tiles.size());
  // One seen tile gives the final check something that must survive the hiding.
  holder.floor->mark_seen({3, 3}, 0);
  floor_marker_refresher_t refresher;
  refresher.refresh_markers(impl, false);
  EXPECT_EQ(revealed_tiles(map), 0) << "an unchanged bit leaves the map";
  impl.marker_mode = 1;
  refresher.refresh_markers(impl, false);
  EXPECT_EQ(revealed_tiles(map), tiles);
  // Empties the map behind the refresher's back while the bit stays set. A refresher that looked
  // only at the bit, not at its change, would reveal everything again.
  holder.floor->forget_map();
  refresher.refresh_markers(impl, false);
  EXPECT_EQ(revealed_tiles(map), 0) << "only a change of the bit reveals";
  holder.floor->reveal_all();
  // Forgetting the map also took the seen tile, so it is marked again. The backup that follows
  // gives the stale check at the end something to be out of date.
  holder.floor->mark_seen({3, 3}, 0);
  (void)holder.floor->backup_chunk();
  impl.marker_mode = 0;
  // The bit has changed from 1 to 0, but keep suppresses the hiding.
  refresher.refresh_markers(impl, true);
  EXPECT_EQ(revealed_tiles(map), tiles) << "a kept map stays revealed";
  // The refresher has already taken note of the cleared bit, so it must be set and cleared once
  // more to give it a change it can act on without keep.
  impl.marker_mode = 1;
  refresher.refresh_markers(impl, false);
  impl.marker_mode = 0;
  refresher.refresh_markers(impl, false);
  EXPECT_EQ(revealed_tiles(map), 0);
  EXPECT_NE(map.tile(3, 3).flags & ROGUE::flag_seen, 0u);
  EXPECT_TRUE(holder.floor->chunk_stale()) << "the backup must not keep the hidden map";
  impl.floor = nullptr;
}

// A shared list keeps only the lines that wait their turn.
TEST_F(StageFactories, ASharedSpeechListKeepsItsSequencedPart)
{
  // The two lines differ only in their situation, 3 and 2, so the one left over identifies itself.
  auto candidates =
      std::make_shared<std::vector<voice_candidate_t>>(std::vector<voice_candidate_t>{{1, 0, 3}, {1, 0, 2}});
  const std::shared_ptr<driver::node_t> speech = stage.speak_list(candidates, {});
  EXPECT_EQ(candidates->size(), 2u);
  // The command edits the caller's list in place, and only when it runs: the line with situation 3
  // is taken out, the one with 2 stays.
  run(speech);
  ASSERT_EQ(candidates->size(), 1u);
  EXPECT_EQ(candidates->front().situation, 2);
}

// Replaces the smoke port and keeps each puff in call order as x, y, z and size, so rows can be
// told apart by index. Clouds are only counted.
struct smoke_recorder_t : tobiro::puppet::smoke_port_t {
  void smoke_puff(const D3DXVECTOR3& at, float size) override { puffs.push_back({at.x, at.y, at.z, size}); }
  void smoke_cloud(const D3DXVECTOR3&, float) override { ++clouds; }
  std::vector<std::array<float, 4>> puffs;
  int clouds = 0;
};

// The smoke rises where the actor stands when the command runs: two rows
// of four puffs of ten times the size, scattered by the size, the second
// higher and further back; a unit without an actor makes none.
TEST_F(StageFactories, VanishingSmokeRisesWhereTheActorStands)
{
  smoke_recorder_t recorder;
  scoped_install<tobiro::puppet::smoke_port_t> installed(tobiro::puppet::smoke_port(), recorder);
  auto actor = add_actor(1, 1.0f, 2.0f, 3.0f);
  // Made while the actor is at x 1 and run after it has moved to x -25. The ranges below fit only
  // the later place, so the position is read when the command runs.
  const std::shared_ptr<driver::node_t> smoke = stage.vanish_smoke(1, 4);
  run(stage.place(1, {0, 0}));
  EXPECT_TRUE(recorder.puffs.empty());
  run(smoke);
  run(stage.vanish_smoke(2, 4));
  ASSERT_EQ(recorder.puffs.size(), 8u);
  EXPECT_EQ(recorder.clouds, 0);
  // With size 4 each puff is 40 large, and x lies within 4 of the actor's -25. The first four
  // heights start at the actor's 2 and span 8; the other four are raised by 4. Depth is not
  // scattered: 3.3 back from z 15 for the first row, 6.65 for the second.
  for (std::size_t i = 0; i < 8; ++i) {
    const auto& [x, y, z, size] = recorder.puffs[i];
    const bool back_row = i >= 4;
    EXPECT_EQ(size, 40.0f);
    EXPECT_GE(x, -29.0f);
    EXPECT_LT(x, -21.0f);
    EXPECT_GE(y, back_row ? 6.0f : 2.0f);
    EXPECT_LT(y, back_row ? 14.0f : 10.0f);
    EXPECT_FLOAT_EQ(z, back_row ? 15.0f - 6.65f : 15.0f - 3.3f);
  }
}

// A move with dust raises its puffs through the smoke port: on the ground
// along its way, the first at once and then every 0.025 s, each smaller as
// the move goes on; a hopping move with dust puffs once as it leaves and
// once as it lands, each of the full size.
TEST_F(StageFactories, AMoveWithDustPuffsAlongItsWay)
{
  smoke_recorder_t recorder;
  scoped_install<tobiro::puppet::smoke_port_t> installed(tobiro::puppet::smoke_port(), recorder);
  add_actor(1, 0.0f, 0.0f, 0.0f);
  run(stage.place(1, {2, 2}));
  inputter::state_t state;
  // Longer than the 0.025 s between puffs, so each advance within the move is due one.
  state.dt = 0.03;
  state.live = true;
  const auto advance_to_the_end = [&state](const std::shared_ptr<driver::node_t>& move) {
    // The limit of ten advances turns a move that does not end into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 10 && !move->finished(); ++i) std::dynamic_pointer_cast<move2_t>(move)->advance(state);
    EXPECT_TRUE(move->finished());
  };

  const std::shared_ptr<driver::node_t> slide = stage.move2(1, {4, 2}, -1, 0.1, true, 0.0f);
  run(slide);
  advance_to_the_end(slide);
  // Advances end at 0.03, 0.06, 0.09 and 0.12 s. The fourth lies past the 0.1 s of the move and
  // makes no puff, which leaves three.
  ASSERT_EQ(recorder.puffs.size(), 3u);
  const float from = cell_world_point({2, 2}).x, to = cell_world_point({4, 2}).x;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& [x, y, z, size] = recorder.puffs[i];
    // The share of the way done at each puff is 0.3, 0.6 and 0.9. The first puff is thus at x -12
    // between -15 and -5, with a size of 6 - 5 * sqrt(0.3), about 3.26.
    const double r = 0.03 * double(i + 1) / 0.1;
    EXPECT_NEAR(x, from + (to - from) * float(r), 1e-4f) << i;
    EXPECT_EQ(y, 0.0f) << i;
    EXPECT_NEAR(size, 6.0 - 5.0 * std::sqrt(r), 1e-5) << i;
  }

  recorder.puffs.clear();
  // The hop goes back from {4, 2} to {2, 2}, so the puff on leaving is at the slide's end and the
  // one on landing at its start.
  const std::shared_ptr<driver::node_t> hop = stage.move2(1, {2, 2}, -1, 0.1, true, 1.0f);
  run(hop);
  advance_to_the_end(hop);
  ASSERT_EQ(recorder.puffs.size(), 2u);
  EXPECT_EQ(recorder.puffs[0][0], to);
  EXPECT_EQ(recorder.puffs[1][0], from);
  EXPECT_EQ(recorder.puffs[0][3], 6.0f);
  EXPECT_EQ(recorder.puffs[1][3], 6.0f);
  EXPECT_EQ(recorder.clouds, 0);
}

}  // namespace
