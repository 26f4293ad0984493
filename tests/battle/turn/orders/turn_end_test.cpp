/*
 * Exercises what happens around the end of a turn: closing it, counting down states, purging floor
 * objects, defeating all enemies and flashing units. The helpers read and change the battle system
 * and append orders to a list, so most tests check both sides, the registry or counters and the
 * orders sent. Sequence matters in several of them, because removals and deaths must come out in a
 * set order. Units and objects are placed in the registry first, since that is where the helpers
 * find them.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/kit/battle_fixture.h"
#include "battle/act/death_orders.h"
#include "battle/kit/recording_orders.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/orders/staging_orders.h"
#include "battle/turn/orders/turn_end.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/unit_records.h"
#include "game_data/records/skill_records.h"

namespace {

namespace act = tobiro::battle::act;
using battle_kit::BattleFixture;
using tobiro::battle::condition_record_t;
using tobiro::battle::unit_type_enemy;
using tobiro::battle::unit_type_player;

class TurnEnd : public BattleFixture {
 protected:
  // Making an enemy does not suffice for these tests; it is also entered in the registry under its
  // id, where the defeat helper looks for units.
  std::shared_ptr<tobiro::battle::unit_t> enemy(tobiro::battle::system_t& system, std::uint32_t type_word)
  {
    auto unit = tobiro::battle::unit_maker()->make_enemy(system, *tobiro::data::find_unitinf(440), {1, 1}, 4, 1,
                                                         type_word, std::array<std::uint32_t, 4>{1, 2, 3, 4});
    system.registry.units()[unit->id] = unit;
    return unit;
  }
  act::order_list_t orders;
};

TEST_F(TurnEnd, TheGuardClosesTheTurnAlsoWhenAnExceptionLeaves)
{
  auto& system = open_battle();
  auto& pc = *dynamic_cast<tobiro::battle::unit::unit_t&>(*add_player(system, {6, 6})).pc;
  const tobiro::info::skillinf_t used{};
  pc.last_command = {1, &used, 0x10000081u};
  // Both counters are remembered because the checks below are about the step of one, not about
  // absolute values.
  const auto player_turns = system.turns.block().turn_count;
  const auto enemy_turns = system.turns.block().npc_turn_count;
  // The guard is a local of the block, so unwinding runs its destructor before the exception is
  // caught outside. The turn's closing work must happen there, as no later statement is reached.
  EXPECT_THROW(
      {
        act::turn_end_guard_t guard(system, orders);
        guard.count_turn = true;
        guard.count_npc_turn = true;
        throw std::runtime_error("turn failed");
      },
      std::runtime_error);
  EXPECT_EQ(pc.last_command.flag, 0) << "an enemy turn's end forgets the player's last command";
  EXPECT_EQ(pc.last_command.record, nullptr);
  EXPECT_EQ(pc.last_command.id, 0u);
  pc.last_command = {1, &used, 0x10000082u};
  {
    // A guard with neither flag set still appends its closing order, but it raises no counter and
    // keeps the last command. That is why both counters end just one higher after two guards.
    act::turn_end_guard_t quiet(system, orders);
  }
  EXPECT_EQ(pc.last_command.id, 0x10000082u) << "only an enemy turn's end clears it";
  EXPECT_EQ(system.turns.block().turn_count, player_turns + 1);
  EXPECT_EQ(system.turns.block().npc_turn_count, enemy_turns + 1);
  ASSERT_EQ(orders.size(), 2u);
  const auto& closed = dynamic_cast<act::turnend_t&>(*orders[0]);
  EXPECT_TRUE(closed.pc_turn && closed.reset_move);
  const auto& quiet = dynamic_cast<act::turnend_t&>(*orders[1]);
  EXPECT_FALSE(quiet.pc_turn || quiet.reset_move);
}

TEST_F(TurnEnd, AStateCountsDownSilentlyAndEndsWithItsOrderAndLine)
{
  auto& system = open_battle();
  auto player = add_unit(system, unit_type_player, 440, {4, 5}, {}, true);
  // Starts at 2: the first call lowers it to 1 and reports false, the second ends the state,
  // empties the optional and reports true.
  std::optional<condition_record_t> alert = condition_record_t{2};
  EXPECT_FALSE(act::count_down_alert(system, orders, alert));
  EXPECT_EQ(alert->a, 1);
  EXPECT_TRUE(orders.empty());
  EXPECT_TRUE(act::count_down_alert(system, orders, alert));
  EXPECT_FALSE(alert);
  ASSERT_EQ(orders.size(), 2u);
  const auto& state = dynamic_cast<act::show_alert_t&>(*orders[0]);
  EXPECT_FALSE(state.on);
  EXPECT_EQ(state.unit, player->id);
  EXPECT_TRUE(act::after_all(state));
  const auto& line = dynamic_cast<act::log_t&>(*orders[1]);
  EXPECT_EQ(*line.text, u"The alert is over.");
  EXPECT_EQ(line.unit, player->id);
  EXPECT_TRUE(act::after_all(line));
  // An empty optional is accepted: the call reports false and appends nothing, so counting may go
  // on after the state has ended.
  EXPECT_FALSE(act::count_down_alert(system, orders, alert));
  EXPECT_EQ(orders.size(), 2u);
}

TEST_F(TurnEnd, WithoutAPlayerTheSilenceEndsForUnitZero)
{
  auto& system = open_battle();
  std::optional<condition_record_t> silence = condition_record_t{1};
  EXPECT_TRUE(act::count_down_anacoustic(system, orders, silence));
  ASSERT_EQ(orders.size(), 2u);
  // With no player to name, both the state order and the line fall back to unit 0 instead of being
  // dropped.
  EXPECT_EQ(dynamic_cast<act::show_anacoustic_t&>(*orders[0]).unit, 0);
  const auto& line = dynamic_cast<act::log_t&>(*orders[1]);
  EXPECT_EQ(*line.text, u"Sound returns.");
  EXPECT_EQ(line.unit, 0);
  EXPECT_TRUE(act::after_all(line));
}

TEST_F(TurnEnd, PurgingRemovesTrapObjectsInOrderAndSkipsCounterZero)
{
  auto& system = open_battle();
  tobiro::info::unitinf_t trap{};
  trap.type = 4;
  tobiro::info::unitinf_t other{};
  other.type = 3;
  // The id also serves as the first cell coordinate, so the objects lie on different cells.
  const auto place = [&](std::int32_t id, const tobiro::info::unitinf_t& record) {
    system.registry.lowers().emplace_back(
        id, std::make_shared<tobiro::battle::lower_t>(tobiro::battle::lower_init_t{&system, id, &record, {id, 0}}));
  };
  system.registry.lowers().clear();
  // An empty registry is a valid case and yields no orders.
  act::emit_purged_floor_objects(orders, system);
  EXPECT_TRUE(orders.empty());
  // Traps and others alternate, so the purge has to remove entries from between ones it keeps,
  // without disturbing the order of the rest.
  place(101, trap);
  place(102, other);
  place(103, trap);
  place(104, other);
  // From -1 the next plain step would be 0. The purge must pass over that value, and the counter
  // is 1 afterwards.
  system.registry.set_lower_serial(-1);
  act::emit_purged_floor_objects(orders, system);
  EXPECT_EQ(system.registry.lower_serial(), 1);
  ASSERT_EQ(system.registry.lowers().size(), 2u);
  EXPECT_EQ(system.registry.lowers()[0].second->id, 102);
  EXPECT_EQ(system.registry.lowers()[1].second->id, 104);
  ASSERT_EQ(orders.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& removal = dynamic_cast<act::del_unit_actor_t&>(*orders[i]);
    // The removals follow the registry's order: 101 first, then 103.
    EXPECT_EQ(removal.unit, i == 0 ? 101 : 103);
    EXPECT_EQ(removal.fade_time, 0.0);
    EXPECT_TRUE(act::after_all(removal));
  }
}

TEST_F(TurnEnd, DefeatingEveryEnemyTakesUnmarkedEnemiesFirstAsDepartures)
{
  auto& system = open_battle();
  auto player = add_player(system, {6, 6});
  // The enemy with the different type word is made first, so its place at the end of the death
  // list cannot come from the order of creation.
  const auto boss = enemy(system, 0x300)->id;
  const auto first = enemy(system, 0x100)->id;
  const auto second = enemy(system, 0x100)->id;
  battle_kit::recording_orders_t defeats;
  // This local list hides the fixture's member of the same name.
  const act::order_list_t orders = act::defeat_all_enemies(system, defeats);
  std::vector<std::int32_t> dying;
  for (const auto& order : orders) {
    const auto& death = dynamic_cast<act::dead_anime_t&>(*order);
    EXPECT_FALSE(act::after_all(death));
    dying.push_back(death.unit);
  }
  EXPECT_EQ(dying, (std::vector<std::int32_t>{first, second, boss}));
  // Departures (reason 6) hide chained; the marked enemy's defeat does not.
  std::vector<std::pair<std::int32_t, bool>> hidden;
  // The recorder keeps calls as text. The prefix is five characters long, so the id starts at
  // index 5, and stoi stops at the first character after the digits.
  for (const std::string& line : defeats.lines)
    if (line.rfind("hide ", 0) == 0)
      hidden.emplace_back(std::stoi(line.substr(5)), line.find(" chained") != std::string::npos);
  EXPECT_EQ(hidden, (std::vector<std::pair<std::int32_t, bool>>{{first, true}, {second, true}, {boss, false}}));
  // The defeated enemies have left the registry as well, and the player is the one unit that
  // remains.
  EXPECT_EQ(system.registry.units().size(), 1u);
  EXPECT_TRUE(system.registry.units().count(player->id));
}

// Every unit that still exists flashes, whatever its HP; an outermost walk
// drops the entries of units that are gone.
TEST_F(TurnEnd, FlashingEveryUnitSkipsUnitsThatAreGone)
{
  auto& system = open_battle();
  // With no units in the battle the walk appends nothing.
  act::emit_flash_all(system, orders);
  EXPECT_TRUE(orders.empty());
  auto first = add_unit(system, unit_type_enemy, 440, {1, 1}, {1, false});
  auto gone = add_unit(system, unit_type_enemy, 440, {2, 1}, {2, false});
  auto weak = add_unit(system, unit_type_enemy, 440, {3, 1}, {3, false});
  // A unit at zero HP that is still registered must flash like the others.
  weak->hp_value = 0.0;
  system.registry.units().erase(gone->id);
  // Both the registry and this variable own the unit, so both must let go before it is really gone
  // and its chain entry is dead.
  gone.reset();
  act::action_t action;
  act::push_flash_all(action, system);
  // Three units were added and one is gone; the walk just made has dropped its entry, leaving two.
  EXPECT_EQ(system.registry.chain().chain.size(), 2u);
  act::emit_flash_all(system, orders);
  ASSERT_EQ(orders.size(), 2u);
  ASSERT_EQ(action.suborders.size(), 2u);
  const std::int32_t expected[] = {first->id, weak->id};
  // The orders and the sub-orders come from separate walks, and both must list the first unit and
  // then the weak one.
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& flash = dynamic_cast<act::flash_unit_t&>(*orders[i]);
    EXPECT_EQ(flash.unit, expected[i]);
    EXPECT_FALSE(act::after_all(flash));
    EXPECT_EQ(static_cast<act::flash_unit_so&>(*action.suborders[i]).object_id, expected[i]);
  }
}

}  // namespace
