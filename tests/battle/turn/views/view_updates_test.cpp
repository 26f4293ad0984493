// What the player's view records as units and floor objects move, and how
// an update is flushed into an action.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "battle/act/actor_suborders.h"
#include "battle/act/marker_suborders.h"
#include "battle/act/visibility_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/system/battle_system.h"
#include "battle/turn/views/view_scope.h"
#include "battle/turn/views/view_updates.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/record_queries.h"
#include "shell/settings.h"
#include "battle/turn/turn_board.h"

namespace {

namespace battle = tobiro::battle;
namespace turn = tobiro::battle::turn;
namespace act = tobiro::battle::act;

// One update gathers the notes of a whole test, so the counts a test expects add up over its calls
// unless it clears a list or flushes.
class ViewUpdates : public turn_kit::TurnBoard {
 protected:
  void SetUp() override
  {
    TurnBoard::SetUp();
    // The update holds only a pointer to the shown state, so the tests can read from shown what a
    // flush has written.
    update.shown_state = &shown;
    // The setting outlives the fixture, so its value is kept here and put back in TearDown. It is
    // switched on because the greeting test expects an exclamation.
    exclamation_setting = settings::BtlExclamation;
    settings::BtlExclamation = 1;
  }
  void TearDown() override
  {
    settings::BtlExclamation = exclamation_setting;
    TurnBoard::TearDown();
  }

  // Builds an enemy_unit_t and registers it under its id, for the test that follows a unit's
  // greeting through the staging.
  std::shared_ptr<battle::unit::enemy_unit_t> real_enemy(tobiro::horizontal_t<int> at)
  {
    auto made = std::make_shared<battle::unit::enemy_unit_t>(
        battle::unit::make_unit_init(system, serial, seeds, *tobiro::data::find_unitinf(battle_kit::race_enemy), at, 4,
                                     battle::type_word_enemy),
        1);
    system->registry.units()[made->id] = made;
    return made;
  }

  battle::logic::shown_state_t shown;
  battle::logic::scoped_t update;
  int exclamation_setting = 0;
};

// The token on the unit is the memory of being hidden. The first note creates it and the second
// finds it there, so only one fade is listed. Showing moves the token from the unit into the
// discards, and a second showing finds none to release.
TEST_F(ViewUpdates, AnObjectNotedOutOfViewTwiceFadesOnceAndIsShownAgainOnce)
{
  auto foe = enemy({8, 4});
  turn::note_object(update, *foe, false, false);
  turn::note_object(update, *foe, false, false);
  ASSERT_EQ(update.hides.size(), 1u);
  ASSERT_NE(foe->hide_token, nullptr);
  // The hide entry refers to the token weakly, so locking it also shows that the token is still
  // alive.
  EXPECT_EQ(std::get<2>(update.hides[0]).lock(), foe->hide_token);

  turn::note_object(update, *foe, true, true);
  turn::note_object(update, *foe, true, true);
  EXPECT_EQ(foe->hide_token, nullptr);
  EXPECT_EQ(update.discards.size(), 1u) << "the released token is kept until the object appears";
  EXPECT_EQ(update.marked, (std::set<std::int32_t>{foe->id}));
}

TEST_F(ViewUpdates, AnEnemySeenForTheFirstTimeIsGreetedOnlyOnce)
{
  auto foe = real_enemy({8, 4});
  turn::note_object(update, *foe, false, false);
  EXPECT_TRUE(system->staging.is_out_of_view(foe->id));
  // The two returns into view differ in this step. Here the out-of-view record is dropped first
  // and the enemy is greeted; further down it is left in place and no greeting follows.
  system->staging.forget_out_of_view();

  turn::note_object(update, *foe, true, true);
  EXPECT_TRUE(system->staging.is_greeted(foe->id));
  ASSERT_EQ(update.discards.size(), 2u) << "the token and the exclamation holder";
  // The released token comes first in the list and the greeting holder second.
  EXPECT_EQ(update.discards[1], system->staging.greeting_holder());

  // Emptied so that the next count covers the second return alone.
  update.discards.clear();
  turn::note_object(update, *foe, false, false);
  EXPECT_FALSE(system->staging.is_greeted(foe->id));
  turn::note_object(update, *foe, true, true);
  EXPECT_EQ(update.discards.size(), 1u) << "seen again after leaving the view: no new greeting";
  EXPECT_FALSE(system->staging.is_greeted(foe->id));
}

TEST_F(ViewUpdates, OutsideAnyRoomNothingIsShownOrCounted)
{
  auto near = enemy({3, 2});
  auto far = enemy({9, 5});
  turn::view_recorder_t& recorder = turn::floor_view_recorder();
  // Room -1 means no room. The sight of 3 does not help the enemy on (3, 2), which is hidden just
  // like the distant one.
  recorder.note_room(*system, *player, 3, {}, -1, update);
  EXPECT_TRUE(update.marked.empty());
  EXPECT_EQ(update.hides.size(), 2u);
  EXPECT_NE(near->hide_token, nullptr);
  EXPECT_NE(far->hide_token, nullptr);
}

TEST_F(ViewUpdates, AForcedUnitCountsInTheRoomWhateverTheSight)
{
  // Room 5 is none of the floor's, so only the forced id can count.
  auto forced = enemy({9, 5});
  auto other = enemy({8, 5});
  turn::floor_view_recorder().note_room(*system, *player, 1, {forced->id}, 5, update);
  EXPECT_EQ(update.marked, (std::set<std::int32_t>{forced->id}));
  // Being shown and being counted are separate: neither unit took a hide token, yet only the
  // forced one is in marked.
  EXPECT_EQ(forced->hide_token, nullptr);
  EXPECT_EQ(other->hide_token, nullptr) << "shown in the room, only not counted";
}

TEST_F(ViewUpdates, SightCountsOnlyUnitsWithinItsCells)
{
  auto near = enemy({4, 2});
  auto far = enemy({9, 5});
  // With the player on (2, 2), the enemy on (4, 2) is two columns away and just within a sight of
  // 2; the one on (9, 5) is seven away and gets hidden.
  turn::floor_view_recorder().note_all_sighted(*system, *player, 2, update);
  EXPECT_EQ(update.marked, (std::set<std::int32_t>{near->id}));
  EXPECT_EQ(near->hide_token, nullptr);
  EXPECT_NE(far->hide_token, nullptr);
}

TEST_F(ViewUpdates, AFlushTurnsTheUpdateIntoSubOrdersInOrder)
{
  auto foe = enemy({8, 4});
  auto other = enemy({9, 5});
  turn::note_object(update, *foe, false, false);
  // A token set by hand makes this unit count as hidden, so noting it as visible yields a discard.
  // One update then holds a hide, a discard and a mark. The integer has no meaning, only its
  // lifetime counts.
  other->hide_token = std::make_shared<int>(0);
  turn::note_object(update, *other, true, true);

  act::action_t action;
  turn::flush_view_update(action, update, true, 1, false);
  ASSERT_EQ(action.suborders.size(), 4u);
  const auto* hides = dynamic_cast<act::hides_so*>(action.suborders[0].get());
  ASSERT_NE(hides, nullptr);
  EXPECT_EQ(hides->time_point, 5);
  EXPECT_TRUE(hides->flag_a);
  EXPECT_EQ(hides->value, -1);
  const auto* held = dynamic_cast<act::discard_objects_so*>(action.suborders[1].get());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->anchor, 4);
  const auto* blind = dynamic_cast<act::marker_blind_so*>(action.suborders[2].get());
  ASSERT_NE(blind, nullptr);
  EXPECT_TRUE(blind->blind);
  const auto* marker = dynamic_cast<act::marker_so*>(action.suborders[3].get());
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->units, (std::set<std::int32_t>{other->id}));
  // The flush empties the three lists but leaves the blind mode in the shown state. The second
  // flush compares with that mode, finds 1 again and adds no sub-order.
  EXPECT_TRUE(update.hides.empty());
  EXPECT_TRUE(update.discards.empty());
  EXPECT_TRUE(update.marked.empty());
  EXPECT_EQ(shown.blind, 1);

  act::action_t quiet;
  turn::flush_view_update(quiet, update, false, 1, false);
  EXPECT_TRUE(quiet.suborders.empty()) << "nothing noted and the same blind mode";
}

}  // namespace
