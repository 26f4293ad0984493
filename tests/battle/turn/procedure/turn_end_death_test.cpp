#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>

#include "battle/act/death_orders.h"
#include "battle/act/hud_orders.h"
#include "battle/act/screen_orders.h"
#include "battle/act/stage_orders.h"
#include "backends/render_view_state.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/stage/actor_steps.h"
#include "battle/system/battle_system.h"
#include "battle/system/command_queues.h"
#include "battle/logic/actions/reservations.h"
#include "battle/turn/helpers/reservation_bookings.h"
#include "battle/turn/helpers/reservation_settling.h"
#include "battle/turn/procedure/rules_turn_end_services.h"
#include "battle/turn/procedure/unit_turn_end.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/player_unit.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"
#include "battle/turn/turn_end_kit.h"

namespace {

using namespace turn_end_kit;
namespace turn = tobiro::battle::turn;

constexpr std::int32_t poison = 0x24000005;

// Units that fall at their turn end with the game's turn-end services.
class TurnEndDeath : public TurnEndBoard {
 protected:
  void SetUp() override
  {
    TurnEndBoard::SetUp();
    tobiro::data::result_section_get().latest_result = -1;
    player = put_unit({1, 1}, battle::type_word_player);
    system->registry.keep_player(player);
  }

  // Two HP left and a poison that takes five at the turn end.
  void poisoned(hp_unit_t& unit)
  {
    unit.hp_value = 2.0;
    give_condition(unit, poison);
    give_passive(unit, record(22, poison, -5.0f));
  }

  bool killed(std::int32_t record_id)
  {
    return tobiro::data::int_set_section_get(tobiro::data::game_data_store().kill).count(record_id) != 0;
  }

  scoped_install<battle::turn::turn_end_services_t> rules{battle::turn::turn_end_services(),
                                                          battle::turn::rules_turn_end_services()};
  std::shared_ptr<hp_unit_t> player;
  act::order_list_t orders;
};

// A fallen enemy is defeated, a fallen valet only leaves; either is gone
// from the battle, and a second report of the same death changes nothing.
TEST_F(TurnEndDeath, AUnitPoisonedToDeathLeavesTheBattleOnce)
{
  const struct {
    std::uint32_t type_word;
    bool defeated;
  } cases[] = {{battle::type_word_enemy, true}, {battle::type_word_valet, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type_word);
    tobiro::data::int_set_section_get(tobiro::data::game_data_store().kill).clear();
    orders.clear();
    auto unit = put_unit({3, 1}, c.type_word);
    poisoned(*unit);
    turn::valet_turn_end(orders, *unit, nullptr, 1, false);
    EXPECT_EQ(system->registry.units().count(unit->id), 0u);
    EXPECT_LT(unit->hp(), 1.0);
    EXPECT_EQ(killed(unit->record->id), c.defeated);
    ASSERT_EQ(orders_of<act::dead_to_hide_t>(orders).size(), 1u);
    EXPECT_EQ(orders_of<act::dead_to_hide_t>(orders).front()->unit, unit->id);
    turn::valet_turn_end(orders, *unit, nullptr, 1, false);
    EXPECT_EQ(orders_of<act::dead_to_hide_t>(orders).size(), 1u) << "the death is handled once";
  }
}

// The last boss poisoned to death at its turn end: its own death handling
// takes it off the map, the bookings are carried out (a booked floor object's actor
// leaves the stage), the floor object that stands only while a boss lives
// goes, and the rest of the hostile side is hidden and leaves the map.
TEST_F(TurnEndDeath, TheLastBossFallenAtItsTurnEndTakesItsSideAndTheBookingsAlong)
{
  constexpr std::uint32_t boss_bit = 0x200;
  battle::turn::turn_reservations_t settling;
  scoped_install<battle::logic::reservations_t> settled{battle::logic::reservations(), settling};
  tobiro::data::reserve_map_t& booked = tobiro::data::dung2_object().reserved;
  booked.clear();
  tobiro::info::unitinf_t rune{};
  rune.id = 7001;
  rune.type = 4;
  tobiro::info::unitinf_t ward{};
  ward.id = 7002;
  for (const auto& [id, object] : {std::pair{101, &rune}, std::pair{102, &ward}})
    system->registry.lowers().emplace_back(
        id, std::make_shared<battle::lower_t>(battle::lower_init_t{system, id, object, {id - 98, 2}}));
  auto boss = put_unit({3, 1}, battle::type_word_enemy | boss_bit);
  auto minion = put_unit({5, 1}, battle::type_word_enemy);
  poisoned(*boss);
  battle::turn::book_reservation(booked, {2, boss->id, 0x22000001, 0, 4, ward.id});

  turn::valet_turn_end(orders, *boss, nullptr, 1, false);
  EXPECT_EQ(system->registry.units().count(boss->id), 0u) << "the boss's own death handling takes it off the map";
  EXPECT_EQ(system->registry.units().count(minion->id), 0u);
  EXPECT_EQ(system->registry.units().count(player->id), 1u);
  EXPECT_TRUE(booked.empty());
  EXPECT_TRUE(system->registry.lowers().empty());
  std::vector<std::int32_t> removed;
  for (const auto* erase : orders_of<act::del_unit_actor_t>(orders)) removed.push_back(erase->unit);
  EXPECT_EQ(removed, (std::vector<std::int32_t>{102, 101})) << "the booking first, then the boss's object";
  const auto hidden = orders_of<act::dead_to_hide_like_t>(orders);
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden.front()->unit, minion->id);
}

// The last HP starved away: the battle is lost, by starvation, and the
// player and the bogey standing in for her leave the map, the bogey with
// its actor.
TEST_F(TurnEndDeath, ThePlayerStarvedToDeathDecidesTheBattle)
{
  const auto bogey = put_unit({2, 1}, battle::type_word_bogey);
  system->party.set_bogey(bogey);
  tobiro::battle::logic::battle_memory(*player).has_ended_turn = true;
  system->conditions().level = 1;
  tobiro::battle::unit::set_party_tp(0);
  player->hp_value = 1.0;
  player->general = -9999;
  turn::end_player_turn(orders, *player, nullptr);
  EXPECT_LT(player->hp(), 1.0);
  const tobiro::data::result_record_t& result = tobiro::data::result_section_get();
  EXPECT_EQ(result.latest_result, 3);
  EXPECT_EQ(result.latest_flags & 0xC0u, 0x80u) << "starved, not felled by itself";
  EXPECT_EQ(system->party.bogey(), nullptr);
  EXPECT_EQ(system->registry.units().count(bogey->id), 0u)
      << "a bogey left on the map would be taken for the player's again";
  EXPECT_EQ(system->registry.units().count(player->id), 0u)
      << "the fallen player leaves, for the game over to find her gone";
  const auto erased = orders_of<act::del_unit_actor_t>(orders);
  ASSERT_EQ(erased.size(), 1u);
  EXPECT_EQ(erased.front()->unit, bogey->id);
  orders.clear();
  turn::end_player_turn(orders, *player, nullptr);
  EXPECT_TRUE(orders.empty()) << "a decided battle has no more turn ends";
}

// A hug partner's or floor object's strike is the attack action's: a sure
// strike hits for some damage without applying it, a strike that always
// misses does not, and a defender already down is not hit at all.
TEST_F(TurnEndDeath, AStrikeAtTheTurnEndIsTheAttackActionsHitAndDamage)
{
  constexpr std::int32_t sure_strike = 0x22000600;
  constexpr std::int32_t always_misses = 0x2200060A;
  auto enemy = put_unit({2, 1}, battle::type_word_enemy);
  player->hp_value = 100.0;
  battle::turn::turn_end_services_t& services = battle::turn::rules_turn_end_services();
  const battle::turn::attack_hit_t hit =
      services.attack_hit_damage(*enemy, *player, *tobiro::data::find_skillinf(sure_strike));
  EXPECT_TRUE(hit.hit);
  EXPECT_GT(hit.damage, 0.0);
  EXPECT_EQ(player->hp_value, 100.0) << "the turn end applies the damage, not the strike";
  EXPECT_FALSE(services.attack_hit_damage(*enemy, *player, *tobiro::data::find_skillinf(always_misses)).hit);
  player->hp_value = 0.5;
  EXPECT_FALSE(services.attack_hit_damage(*enemy, *player, *tobiro::data::find_skillinf(sure_strike)).hit);
}

// The screen test projects the centre of the unit's area with the view of
// the last draw: a view aimed at one unit sees it and not a unit three cells
// away; before any draw nothing is on screen.
TEST_F(TurnEndDeath, AUnitIsOnScreenWhenItsCentreProjectsIntoTheViewport)
{
  const tobiro::render::view_state_t saved = tobiro::render::view_state;
  auto far = put_unit({4, 1}, battle::type_word_enemy);
  battle::turn::turn_end_services_t& services = battle::turn::rules_turn_end_services();
  tobiro::render::view_state.viewport = {};
  EXPECT_FALSE(services.on_screen(*player)) << "no view drawn yet";

  const D3DXVECTOR3 seen = tobiro::Interface::cell_to_world_point(player->area_center());
  const D3DXVECTOR3 other = tobiro::Interface::cell_to_world_point(far->area_center());
  ASSERT_NE(seen.x, other.x);
  D3DXMATRIX aim;
  D3DXMATRIX scale;
  D3DXMatrixTranslation(&aim, -seen.x, -seen.y, -seen.z);
  // Clip space spans two units: the other unit lands two widths aside.
  const float s = 4.0f / std::fabs(other.x - seen.x);
  D3DXMatrixScaling(&scale, s, s, s);
  D3DXMatrixMultiply(&tobiro::render::view_state.view_projection, &aim, &scale);
  tobiro::render::view_state.viewport = {0, 0, 640, 480, 0.0f, 1.0f};
  EXPECT_TRUE(services.on_screen(*player));
  EXPECT_FALSE(services.on_screen(*far));
  tobiro::render::view_state = saved;
}

// A passive fired at a turn end leaves one use of the unit on itself at the
// back of the battle's trigger queue; the controller runs it later.
TEST_F(TurnEndDeath, AFiredPassiveWaitsInTheBattlesTriggerQueue)
{
  auto& queue = system->use_queues().trigger_queue;
  queue.clear();
  auto unit = put_unit({3, 1}, battle::type_word_enemy);
  battle::turn::turn_end_services_t& services = battle::turn::rules_turn_end_services();
  services.trigger_passive(*unit, battle_kit::trigger_kind);
  EXPECT_TRUE(queue.empty()) << "without the passive nothing fires";

  unit->add_passives(battle_kit::triggers_three);
  services.trigger_passive(*unit, battle_kit::trigger_kind);
  ASSERT_EQ(queue.size(), 1u) << "the first skill offered only";
  const battle::triggered_use_entry_t& entry = *queue.back();
  EXPECT_EQ(entry.user.lock(), unit);
  EXPECT_EQ(entry.subject.lock(), unit);
  EXPECT_EQ(entry.kind, 265);
  ASSERT_NE(entry.value, nullptr);
  EXPECT_TRUE((std::set<int>{battle_kit::skill_slot_a, battle_kit::skill_slot_b, battle_kit::skill_slot_d})
                  .count(entry.value->skill_id));
  queue.clear();
}

// What a turn end ended shows through the game's builders: the unit's
// condition icons with the related unit's orders, the marker mode of what
// the world still senses (no line when nothing was gained), and each trap
// whose life ran out leaving with a line on the log.
TEST_F(TurnEndDeath, TheTurnEndShowsTheIconsTheMarkerAndTheTrapsThatRanOut)
{
  battle::turn::turn_end_services_t& services = battle::turn::rules_turn_end_services();
  auto enemy = put_unit({2, 1}, battle::type_word_enemy);
  services.passive32_refresh(orders, *player, enemy.get());
  ASSERT_EQ(orders.size(), 1u);
  const auto icons = std::dynamic_pointer_cast<act::actor_condition_t>(orders[0]);
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->units, (std::vector<std::int32_t>{player->id, enemy->id}));

  orders.clear();
  services.world_effect_orders(orders, *player, 0x30, 0x10, 0x11, nullptr);
  ASSERT_EQ(orders.size(), 1u);
  const auto marker = std::dynamic_pointer_cast<act::upd_marker_t>(orders[0]);
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->set_mode);
  EXPECT_EQ(marker->marker_mode, 0x11);

  orders.clear();
  auto trap = std::make_shared<battle::lower_t>(
      battle::lower_init_t{system, 0x20000077, tobiro::data::find_unitinf(battle_kit::trap_counted), {4, 4}});
  services.ended_trap_orders(orders, *player, {trap}, nullptr);
  ASSERT_EQ(orders.size(), 2u);
  const auto erase = std::dynamic_pointer_cast<act::del_unit_actor_t>(orders[0]);
  ASSERT_NE(erase, nullptr);
  EXPECT_EQ(erase->erased, trap->id);
  EXPECT_NE(std::dynamic_pointer_cast<act::log_t>(orders[1]), nullptr);
}

}  // namespace
