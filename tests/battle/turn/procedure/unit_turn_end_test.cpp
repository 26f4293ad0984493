/*
 * Drives the turn end of the player, valets and enemies and checks the state and orders it leaves:
 * hunger and TP, regeneration, time stop, loss and darkness, enemy growth, lasting conditions,
 * traps and death. Full turn ends go through end_player_turn() or valet_turn_end(); the other
 * tests call one stage directly with a list of their own. The battle conditions, the party's
 * hunger and TP and each unit's battle memory are shared state that a turn end reads and writes,
 * so tests set them first and loops set them again for each case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "battle/act/hud_orders.h"
#include "battle/act/screen_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/system/battle_system.h"
#include "battle/turn/procedure/turn_conditions.h"
#include "battle/turn/procedure/unit_turn_end.h"
#include "battle/turn/end/world_state_ends.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/player_unit.h"
#include "game_data/store/game_data_store.h"
#include "battle/turn/turn_end_kit.h"

namespace {

using namespace turn_end_kit;
namespace turn = tobiro::battle::turn;
namespace unit_ns = tobiro::battle::unit;

// A unit with growth rises a level at its turn end and loses the condition; growth_blocked holds
// the rise back and leaves growth in place.
constexpr std::int32_t growth = 0x2400002D;
constexpr std::int32_t growth_blocked = 0x24000038;

class UnitTurnEnd : public TurnEndBoard {
 protected:
  void SetUp() override
  {
    TurnEndBoard::SetUp();
    player = put_unit({1, 1}, battle::type_word_player);
    system->registry.keep_player(player);
  }

  // A player past its first turn end, with the healing held back as it is
  // from then on.
  void seasoned(std::int32_t tp)
  {
    // Without this mark the next turn end would take the first-turn path, which resets the hunger
    // and lifts the healing block instead of doing the work the tests look at.
    tobiro::battle::logic::battle_memory(*player).has_ended_turn = true;
    system->conditions().level = 1;
    unit_ns::set_party_tp(tp);
  }

  std::shared_ptr<hp_unit_t> player;
  act::order_list_t orders;
};

// With a result already recorded both calls must return before touching anything. The level starts
// at -1 because a first turn end would raise it to 1, and has_ended_turn must stay false for the
// same reason.
TEST_F(UnitTurnEnd, ADecidedBattleEndsNoTurn)
{
  system->conditions().level = -1;
  tobiro::data::result_section_get().latest_result = 1;
  auto valet = put_unit({2, 1}, battle::type_word_valet);
  turn::end_player_turn(orders, *player, nullptr);
  turn::valet_turn_end(orders, *valet, nullptr, 1, true);
  EXPECT_TRUE(orders.empty());
  EXPECT_FALSE(tobiro::battle::logic::battle_memory(*player).has_ended_turn);
  EXPECT_EQ(system->conditions().level, -1);
}

// The block word goes from -1 to 1, in the conditions and in entry 25 of the integer section
// alike. The hunger of 150 is thrown away, and the memory is marked so that the next turn end is
// an ordinary one.
TEST_F(UnitTurnEnd, TheFirstTurnEndOnlyLiftsTheHealingBlockWord)
{
  system->conditions().level = -1;
  system->party.set_hunger(150);
  turn::end_player_turn(orders, *player, nullptr);
  EXPECT_EQ(system->conditions().level, 1);
  EXPECT_EQ(tobiro::data::integer_section_get().at(25), 1);
  EXPECT_EQ(system->party.hunger(), 0);
  EXPECT_TRUE(tobiro::battle::logic::battle_memory(*player).has_ended_turn);
}

// With no TP left the party starves by 0.5% of its maximum HP a turn and
// does not regenerate.
TEST_F(UnitTurnEnd, AnEmptyStomachCostsHalfAPercentATurn)
{
  seasoned(0);
  turn::end_player_turn(orders, *player, nullptr);
  // The fraction is kept in ten-thousandths of a HP: 0.5% of 100 HP is 0.5, stored as -5000. The
  // second turn end reaches -10000, which takes one whole HP and brings the counter back to 0, so
  // there is one pop-up for the two turns.
  EXPECT_EQ(player->general, -5000);
  EXPECT_EQ(player->hp_value, 100.0);
  turn::end_player_turn(orders, *player, nullptr);
  EXPECT_EQ(player->general, 0);
  EXPECT_EQ(player->hp_value, 99.0);
  const auto pops = orders_of<act::pop_hp_t>(orders);
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops.front()->change.delta, -1.0);
}

TEST_F(UnitTurnEnd, HungerEatsOneTpEveryTenthTurnEnd)
{
  seasoned(50);
  // Twenty turn ends eat two TP, 50 to 48, and the player hears of TP just when a point goes,
  // hence two orders and not twenty.
  for (int i = 0; i < 20; ++i) turn::end_player_turn(orders, *player, nullptr);
  EXPECT_EQ(unit_ns::party_tp(), 48);
  const auto changes = orders_of<act::change_tp_t>(orders);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes.back()->tp, 48);
  EXPECT_EQ(changes.back()->tp_max, 100);
}

TEST_F(UnitTurnEnd, TpThatRoseRestartsTheHunger)
{
  seasoned(50);
  turn::end_player_turn(orders, *player, nullptr);
  // The first turn end remembers 50 TP. Finding 60 at the next one counts as a rise, so the hunger
  // is cleared before it can eat a point, although 190 would otherwise have been enough.
  system->party.set_hunger(190);
  unit_ns::set_party_tp(60);
  turn::end_player_turn(orders, *player, nullptr);
  EXPECT_EQ(system->party.hunger(), 0);
  EXPECT_EQ(unit_ns::party_tp(), 60);
}

TEST_F(UnitTurnEnd, TheLastTpPointsAreComplainedAbout)
{
  struct case_t {
    std::int32_t tp;
    std::size_t speeches;
    std::vector<std::int32_t> triggers;
  };
  // The speech depends on the value reached, not the one before: 10, 0 and 20 are spoken about, 14
  // and 29 are not. Reaching 20 also fires trigger 147.
  for (const case_t& c :
       {case_t{11, 1, {}}, case_t{1, 1, {}}, case_t{21, 1, {147}}, case_t{15, 0, {}}, case_t{30, 0, {}}}) {
    seasoned(c.tp);
    // The remembered TP is set to the same value; otherwise going from the case of 1 to the case
    // of 21 would count as a rise and clear the hunger. At 180 a single turn end is enough to eat
    // the point.
    system->party.set_tp_at_turn_end(c.tp);
    system->party.set_hunger(180);
    services.triggers.clear();
    act::order_list_t list;
    turn::end_player_turn(list, *player, nullptr);
    EXPECT_EQ(unit_ns::party_tp(), c.tp - 1);
    EXPECT_EQ(orders_of<act::speak_t>(list).size(), c.speeches) << c.tp;
    EXPECT_EQ(services.triggers, c.triggers) << c.tp;
  }
}

TEST_F(UnitTurnEnd, PassiveEightyTwoKeepsTheHealingAway)
{
  for (const bool blocked : {false, true}) {
    seasoned(50);
    // The player is shared by both runs, so HP, fraction, passives and counter are put back by
    // hand. Passive 23 with 0.1 heals a tenth of 100 HP, 50 to 60, unless passive 82 is held too.
    system->conditions().level = 0;
    player->hp_value = 50.0;
    player->general = 0;
    player->passives->clear();
    give_passive(*player, record(23, -3, 0.1f));
    if (blocked) give_passive(*player, record(82, 0, 0.0f));
    // With passive 28 the memory counter turns positive every other turn,
    // which is when the counter's effects apply.
    give_passive(*player, record(28, 1, 0.0f));
    tobiro::battle::logic::battle_memory(*player).counter = 0;
    act::order_list_t list;
    turn::end_player_turn(list, *player, nullptr);
    EXPECT_EQ(player->hp_value, blocked ? 50.0 : 60.0);
    EXPECT_EQ(orders_of<act::change_hp_t>(list).size(), blocked ? 0u : 1u);
  }
}

// The count is lowered first and tested afterwards: 1 runs out and the state is removed with a log
// line, while 2 becomes 1 and the world stays stopped without a word.
TEST_F(UnitTurnEnd, ATimeStopEndsWhenItsLastTurnRunsOut)
{
  struct case_t {
    std::int32_t turns;
    bool ends;
  };
  for (const case_t& c : {case_t{1, true}, case_t{2, false}}) {
    system->conditions().stw = c.turns;
    system->conditions().stw_token = std::make_shared<int>(0);
    act::order_list_t list;
    turn::end_time_stop(list, *player, nullptr);
    EXPECT_EQ(system->conditions().stw.has_value(), !c.ends);
    if (!c.ends) EXPECT_EQ(*system->conditions().stw, c.turns - 1);
    EXPECT_EQ(orders_of<act::restore_the_world_t>(list).size(), c.ends ? 1u : 0u);
    const auto logs = orders_of<act::log_t>(list);
    ASSERT_EQ(logs.size(), c.ends ? 1u : 0u);
    if (c.ends) EXPECT_NE(logs.front()->text->find(u"Time moves"), std::u16string::npos);
  }
}

TEST_F(UnitTurnEnd, TheLossStateCountsDownTheSameWay)
{
  system->conditions().loss = 1;
  act::order_list_t list;
  turn::end_loss(list, *player, nullptr);
  EXPECT_FALSE(system->conditions().loss.has_value());
  const auto shown = orders_of<act::show_loss_t>(list);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(shown.front()->on);
}

TEST_F(UnitTurnEnd, TheDarknessFollowsTheUnitsThatCastIt)
{
  const auto& darkens = record(131, 0, 0.0f);
  auto valet = put_unit({2, 1}, battle::type_word_valet);
  give_passive(*valet, darkens);
  // The pair holds one darkness for each side. Only a valet casts, so the second value, 0.6, is
  // dropped and 0.3 remains as the level shown.
  system->conditions().dkfh = std::pair{0.3f, 0.6f};
  act::order_list_t list;
  turn::emit_darkness_update(*system, list, nullptr, true);
  auto shown = orders_of<act::show_dark_t>(list);
  ASSERT_EQ(shown.size(), 1u) << "the enemies' darkness went";
  EXPECT_EQ(shown.front()->level, 0.3f);
  EXPECT_EQ(shown.front()->key, 1u);

  // Once the last caster is gone the level falls to 0 and the state is removed altogether, which
  // is why the third update has nothing to report.
  system->registry.units().erase(valet->id);
  list.clear();
  turn::emit_darkness_update(*system, list, player.get(), false);
  shown = orders_of<act::show_dark_t>(list);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front()->level, 0.0f);
  EXPECT_EQ(shown.front()->unit, player->id);
  EXPECT_FALSE(system->conditions().dkfh.has_value());

  list.clear();
  turn::emit_darkness_update(*system, list, nullptr, true);
  EXPECT_TRUE(list.empty()) << "without darkness nothing changes";
}

TEST_F(UnitTurnEnd, AGrowingEnemyRisesOneLevelOnce)
{
  struct case_t {
    bool blocked;
    double max_after;
    std::int32_t level;
    double hp;
  };
  // HP rises by whole points: a maximum going from 10.6 to 11.2 gives one HP, 5 to 6, while 10.6
  // to 10.9 gives none. The level rises in both cases; the blocked enemy keeps level, HP and
  // growth.
  for (const case_t& c : {case_t{false, 11.2, 2, 6.0}, case_t{false, 10.9, 2, 5.0}, case_t{true, 11.2, 1, 5.0}}) {
    auto enemy = put_unit({3, 1}, battle::type_word_enemy);
    enemy->max = 10.6;
    enemy->max_by_level = {{2, c.max_after}};
    enemy->hp_value = 5.0;
    give_condition(*enemy, growth);
    if (c.blocked) give_condition(*enemy, growth_blocked);
    act::order_list_t list;
    turn::grow_at_turn_end(list, *enemy, nullptr);
    EXPECT_EQ(enemy->level_value, c.level);
    EXPECT_EQ(enemy->hp_value, c.hp) << c.max_after;
    EXPECT_EQ(enemy->has_condition(growth), c.blocked);
    const auto levels = orders_of<act::change_lv_t>(list);
    ASSERT_EQ(levels.size(), c.blocked ? 0u : 1u);
    if (!c.blocked) {
      EXPECT_EQ(levels.front()->gained, 1);
      EXPECT_EQ(levels.front()->focus_unit, player->id);
      EXPECT_TRUE(levels.front()->keep);
    }
  }
}

TEST_F(UnitTurnEnd, LastingConditionsComeBackEvenWithoutTheAdvance)
{
  constexpr std::int32_t dormant = 0x24000019;  // a condition with a passive record in the world
  auto enemy = put_unit({3, 1}, battle::type_word_enemy);
  // Passive 135 carries the id of the condition it keeps on its owner. The second pass finds the
  // condition present and must leave the single slot as it is.
  give_passive(*enemy, record(135, dormant, 0.0f));
  for (int i = 0; i < 2; ++i) turn::advance_turn_conditions(orders, *enemy, nullptr, true);
  EXPECT_TRUE(enemy->has_condition(dormant));
  EXPECT_EQ(enemy->condition_list.slots.size(), 1u) << "a condition it still has is not given twice";
  EXPECT_TRUE(orders.empty());
}

// The next trap turn stays at the last turn there is instead of wrapping
// to a turn long past.
TEST_F(UnitTurnEnd, TrapsAreArmedFirstAndTheirTurnNeverWraps)
{
  // The 5 is the distance to the next trap turn, so arming on turn 7 gives 12. No trap is laid
  // while arming.
  give_passive(*player, record(14, 5, 0.0f, 1, 3));
  system->turns.block().turn_count = 7;
  turn::lay_traps(orders, *player, nullptr);
  EXPECT_EQ(system->party.trap_turn(), 12);
  EXPECT_TRUE(orders.empty()) << "arming lays nothing";

  // Turn 12 is long past, so a trap is laid now. Adding 5 to INT_MAX - 1 would overflow a signed
  // int, so the next turn is held at INT_MAX.
  system->turns.block().turn_count = INT_MAX - 1;
  turn::lay_traps(orders, *player, nullptr);
  EXPECT_EQ(system->party.trap_turn(), INT_MAX);
  EXPECT_EQ(orders_of<act::discard_t>(orders).size(), 1u);

  player->passives->clear();
  // The caches are dropped after the passives are cleared, so that the unit does not go on
  // answering with the trap passive it no longer has.
  player->drop_caches();
  turn::lay_traps(orders, *player, nullptr);
  EXPECT_EQ(system->party.trap_turn(), 0) << "without the passive the turn is forgotten";
}

TEST_F(UnitTurnEnd, AValetRegeneratesWithoutAPopUp)
{
  auto valet = put_unit({2, 1}, battle::type_word_valet);
  valet->hp_value = 50.0;
  // At 9000 ten-thousandths one turn of regeneration completes a whole HP, 50 to 51. The TP must
  // be above zero, since a starving party does not regenerate.
  valet->general = 9000;
  unit_ns::set_party_tp(5);
  tobiro::battle::logic::battle_memory(*valet).has_ended_turn = true;
  turn::valet_turn_end(orders, *valet, nullptr, 1, true);
  EXPECT_EQ(valet->hp_value, 51.0);
  EXPECT_EQ(orders_of<act::change_hp_t>(orders).size(), 1u);
  EXPECT_TRUE(orders_of<act::pop_hp_t>(orders).empty());
}

// Passive 22 takes five HP for the condition, which is more than the two left. The board's
// services record the death instead of carrying it out, so the test can check that it was reported
// once and for this valet.
TEST_F(UnitTurnEnd, AUnitThatFallsAtItsTurnEndIsHandled)
{
  auto valet = put_unit({2, 1}, battle::type_word_valet);
  valet->hp_value = 2.0;
  give_condition(*valet, 0x24000005);
  give_passive(*valet, record(22, 0x24000005, -5.0f));
  turn::valet_turn_end(orders, *valet, nullptr, 1, false);
  ASSERT_EQ(services.deaths.size(), 1u);
  EXPECT_EQ(services.deaths.front().first, valet->id);
  EXPECT_EQ(services.deaths.front().second, 3);
}

}  // namespace
