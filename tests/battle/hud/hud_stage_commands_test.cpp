// The HUD commands that change the floor's radar, the lasting effects and
// the music: nothing happens until a driver runs them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/hud/hud_commands.h"
#include "battle/kit/stage_kit.h"
#include "battle/stage/actor_holders.h"
#include "battle/stage/auras.h"
#include "battle/stage/stage_actor.h"
#include "dungeon/stratum.h"
#include "game_data/store/dungeon_section.h"
#include "game_data/store/game_data_store.h"
#include "runtime/effect_system.h"
#include "runtime/three_d.h"
#include "script/script_variables.h"

namespace {

namespace command = tobiro::Interface::hud_command;
using tobiro::stratum::grid_no;

class HudStageCommands : public battle_kit::StageFixture {
 protected:
  void run_now(const command::command_t& c)
  {
    run(c);
    frame();
  }
};

// Counting over the whole map shows that no cell beyond the listed ones was marked, which checking
// single tiles could not.
int seen_tiles(const ROGUE::CRogueMap& m)
{
  int seen = 0;
  for (const ROGUE::RogueTip& t : m.tiles) seen += (t.flags & ROGUE::flag_seen) != 0;
  return seen;
}

TEST_F(HudStageCommands, TouchingTheRadarMarksTheListedCellsOfTheFloor)
{
  run_now(command::touch_radar(stage, {tobiro::grid_no_at(1, 1)}));  // no floor: nothing
  tobiro::stratum::stratum_holder holder;
  ASSERT_TRUE(
      tobiro::stratum::build_with(holder, {}, [](ROGUE::CRogueMap& m) { ROGUE::CreateSingleRoomMap(m, 21, 15); }));
  // The stage only borrows the floor that holder owns, so the pointer is cleared again at the end,
  // before holder goes out of scope.
  impl.floor = holder.floor.get();
  const ROGUE::CRogueMap& map = holder.floor->map();
  // Cells are numbered from 0, so W * H is the first number past the map: 315 for 21 by 15.
  const grid_no off_floor{map.W * map.H};
  // The two unusable entries stand between the good ones, so cell 5, 6 is marked only if bad
  // entries are skipped rather than ending the loop.
  const auto touch = command::touch_radar(
      stage, {tobiro::grid_no_at(3, 4), off_floor, tobiro::stratum::no_cell, tobiro::grid_no_at(5, 6)});
  frame();
  EXPECT_EQ(seen_tiles(map), 0);
  run_now(touch);
  EXPECT_EQ(seen_tiles(map), 2);
  EXPECT_NE(map.tile(3, 4).flags & ROGUE::flag_seen, 0u);
  EXPECT_NE(map.tile(5, 6).flags & ROGUE::flag_seen, 0u);
  impl.floor = nullptr;
}

// Keeps the length of each tick instead of a sum, so the test can tell 30 short steps from one
// long one.
struct tick_counter_t : tobiro::Interface::aura_i {
  void tick(double dt) override { seconds.push_back(dt); }
  std::vector<double> seconds;
};

struct effect_steps_t : tobiro::core::null_effect_system_t {
  void update(double dt) override { seconds += dt, ++updates; }
  double seconds = 0.0;
  int updates = 0;
};

TEST_F(HudStageCommands, FastForwardRunsAurasAndEffectsOneSecondIn30Steps)
{
  effect_steps_t effects;
  // Declared after effects, so the install is undone before the object it refers to is destroyed.
  scoped_install<tobiro::core::effect_system_t> installed{tobiro::core::effect_system(), effects};
  const auto aura = std::make_shared<tick_counter_t>();
  tobiro::Interface::aura_prerun_list().push_back(aura);
  const auto forward = command::fast_forward_effects(stage);
  frame();
  // Plain frames may update the effects as well, so the count is taken as a difference from here
  // and compared with "at least 30" below.
  const int updates_before = effects.updates;
  EXPECT_TRUE(aura->seconds.empty());
  run(forward);
  frame();
  // The comparison is exact: 30 ticks of 1/30 s and no further one from the frame that follows.
  EXPECT_EQ(aura->seconds, std::vector<double>(30, 1.0 / 30.0));
  EXPECT_GE(effects.updates - updates_before, 30);
  // The list is reached through a function and outlives this test, so the aura must not stay in it
  // for later ones.
  tobiro::Interface::aura_prerun_list().clear();
}

// The playing track is "MusicNo"; the dungeon keeps the one to resume.
TEST_F(HudStageCommands, MusicModesRememberStopAndResumeTheTrack)
{
  struct row {
    std::int32_t mode, playing, saved;
    std::int32_t playing_after, saved_after;
  };
  // Mode 0 stores the track but leaves "MusicNo" as it was. Mode 2 reads the stored track without
  // clearing it: with 5 playing and 7 saved, both end at 7.
  const row rows[] = {
      {0, 5, 0, 5, 5},  // remembered, then faded out
      {0, 0, 3, 0, 3},  // nothing playing keeps the remembered track
      {1, 5, 3, 0, 3},  // stops
      {2, 5, 0, 0, 0},  // stops, nothing to resume
      {2, 5, 7, 7, 7},  // resumes the remembered track
      {9, 5, 3, 5, 3},  // other modes do nothing
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.mode);
    SetScriptVariable("MusicNo", r.playing);
    tobiro::data::dungeon_section_for_change().music_number = r.saved;
    run_now(command::music_mode(stage, r.mode));
    EXPECT_EQ(GetScriptVariable("MusicNo"), r.playing_after);
    EXPECT_EQ(tobiro::data::dungeon_section_get().music_number, r.saved_after);
  }
  // The script variable and the dungeon section are not part of the fixture, so they are put back
  // to 0 by hand.
  SetScriptVariable("MusicNo", 0);
  tobiro::data::dungeon_section_for_change().music_number = 0;
}

}  // namespace

namespace {

// The freeze lasts as long as somebody owns the token passed to the callback. The test takes that
// ownership, and dropping it is what ends the effect.
TEST_F(HudStageCommands, TheWorldTokenReachesEffectActorsAndThoseAddedLater)
{
  auto first = add_actor(1, 0.0f, 0.0f, 0.0f);
  auto plain = add_actor(2, 5.0f, 0.0f, 0.0f);
  // With the flag at 0 the actor takes no attachments, so it must stay unfrozen while the others
  // stop.
  plain->effect_flag = 0;
  std::shared_ptr<const void> held;
  const auto world = command::the_world(stage, [&](std::shared_ptr<const void> token) { held = std::move(token); });
  frame();
  EXPECT_FALSE(first->is_frozen());
  run_now(world);
  ASSERT_TRUE(held);
  EXPECT_TRUE(first->is_frozen());
  EXPECT_FALSE(plain->is_frozen()) << "an actor that takes no attachments";
  EXPECT_FALSE(layer.raw->invert.expired()) << "the field inverts with it";
  auto later = add_actor(3, 10.0f, 0.0f, 0.0f);
  EXPECT_TRUE(later->is_frozen());

  std::shared_ptr<const void> again;
  run_now(command::the_world(stage, [&](std::shared_ptr<const void> token) { again = std::move(token); }));
  EXPECT_EQ(again, held) << "one token while it lives";

  // Either pointer alone would keep the shared token alive, so both must go. The command in world
  // still exists here, which shows that it does not own the token itself.
  held.reset();
  again.reset();
  frame();
  EXPECT_FALSE(first->is_frozen());
  EXPECT_FALSE(later->is_frozen());
  EXPECT_TRUE(layer.raw->invert.expired());
  EXPECT_FALSE(add_actor(4, 15.0f, 0.0f, 0.0f)->is_frozen());
}

TEST_F(HudStageCommands, AnAttachedObjectIsKeptByTheUnitsEffectActorOnly)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  auto plain = add_actor(2, 5.0f, 0.0f, 0.0f);
  plain->effect_flag = 0;
  auto object = std::make_shared<int>(7);
  auto attach = command::attach_object(stage, 1, object);
  frame();
  EXPECT_TRUE(actor->invert_holder.expired());
  run_now(attach);
  ASSERT_FALSE(actor->invert_holder.expired());
  // Having something attached does not freeze an actor; the token of the_world does.
  EXPECT_FALSE(actor->is_frozen());
  run_now(command::attach_object(stage, 2, object));
  EXPECT_TRUE(plain->invert_holder.expired());
  run_now(command::attach_object(stage, 99, object));  // no actor: nothing
  run_now(command::attach_object(stage, 1, nullptr));
  // One entry is left after four calls: the plain actor, the unknown unit 99 and the null object
  // added nothing here.
  EXPECT_EQ(actor->invert_holder.lock()->entries.size(), 1u);
  // The local pointer and the command's copy are the last owners. Once both are gone the holder
  // expires, so the actor's entry does not prolong the object's life.
  object.reset();
  attach.reset();  // its copy of the object went with it
  frame();
  EXPECT_TRUE(actor->invert_holder.expired());
}

}  // namespace
