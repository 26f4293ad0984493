// The unit registry, floor objects, floor queries and the stage rank.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>

#include "battle/kit/battle_fixture.h"
#include "battle/system/lower_objects.h"
#include "game_data/autosave_mark.h"
#include "battle/system/floor_queries.h"
#include "battle/system/script_calls.h"
#include "camp/player_switch.h"
#include "game_data/floor/floor_names.h"
#include "game_data/store/active_player.h"
#include "game_data/store/game_data_store.h"
#include "runtime/process_body.h"
#include "script/lua_test_state.h"
#include "support/lua_state_engine.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

// Opens small battles and checks what the registry, the floor queries and the script queries
// answer, by return value, by registry content or by the lines in the log. Several tests first ask
// with no battle, no player or no script engine, because those calls must still give a defined
// answer. The script tests build a fresh Lua state and an engine over it for each case, and the
// engine must exist before the query is made. Where an answer is kept for the length of a battle,
// each case opens a battle of its own.
class RegistryTest : public BattleFixture {};

// The least a camp needs to run as a process: a core with no behaviour of its own. The player
// switch test starts it so that a camp is open.
struct camp_core : core::core_t {
  explicit camp_core(const std::shared_ptr<camp_core>& self) : core::core_t(self, nullptr, nullptr) {}
};

TEST_F(RegistryTest, FloorObjectIdsTrapUsesAndItems)
{
  system_t& system = open_battle();
  // The id is built from the counter's low part on a base of 0x20000000: 0x01000005 gives
  // 0x20000005, which the log shows as 536870917. The counter then goes up by one, so the second
  // trap is 536870918.
  system.registry.id_counter() = 0x01000005;
  // The cast yields null for any object that is not a trap, so the assertion below covers both a
  // failed add and a wrong type.
  const auto counted =
      std::dynamic_pointer_cast<ltrap_t>(system.population.add_lower(*data::find_unitinf(trap_counted), {2, 2}, 0, 0));
  ASSERT_NE(counted, nullptr);
  EXPECT_EQ(counted->id, 0x20000005);
  EXPECT_EQ(system.registry.id_counter(), 0x01000006);
  EXPECT_EQ(counted->rem, 3);
  const auto plain =
      std::dynamic_pointer_cast<ltrap_t>(system.population.add_lower(*data::find_unitinf(trap_plain), {3, 2}, 0, -1));
  ASSERT_NE(plain, nullptr);
  // A trap whose record sets no count gets INT_MAX uses, and its footer shows no number.
  EXPECT_EQ(plain->rem, INT_MAX);
  EXPECT_FALSE(plain->ext);  // the record does not allow hiding
  // An item's record is refused here with null, and nothing is registered: the count below stays
  // at the two traps.
  EXPECT_EQ(system.population.add_lower(*data::find_unitinf(item_herb), {4, 2}, 0, 0), nullptr);
  EXPECT_EQ(system.registry.lowers().size(), 2u);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"actor 536870917", "footer 536870917 Pit(3)", "actor 536870918",
                                                  "footer 536870918 "}))
      << "each actor with its name, the uses left of a counted trap";
}

TEST_F(RegistryTest, LookupsByIdAliveAndThePlayerCache)
{
  system_t& system = open_battle();
  const std::shared_ptr<stand_in_unit_t> valet = add_unit(system, unit_type_valet, race_valet, {2, 2}, {1, false});
  // Hit points of 0.5 are above zero and still do not count as alive, so only the lookup that asks
  // for a living unit fails.
  valet->hp_value = 0.5;
  EXPECT_TRUE(system.unit_exists(valet->second_id, false));
  EXPECT_FALSE(system.unit_exists(valet->second_id, true));
  EXPECT_FALSE(system.unit_exists(0, false));
  EXPECT_EQ(system.unit_order_key(*valet), (chain_key_t{0x7FFFFFFF, false}));  // no flags: last
  valet->flags[1] = 2;
  // With flags[1] at 2 the key is {1, false}, the pair given to add_unit above.
  EXPECT_EQ(system.unit_order_key(*valet), (chain_key_t{1, false}));

  // Asked before any player exists, so that an empty answer is shown not to stick once players are
  // added.
  EXPECT_EQ(system.player_unit(), nullptr);
  const std::shared_ptr<unit_t> second = add_unit(system, unit_type_player, race_player, {5, 5}, {}, true);
  const std::shared_ptr<unit_t> first = add_unit(system, unit_type_player, race_player, {6, 6}, {}, true);
  // Both players are filed again under chosen keys. The key in the map decides, not the unit's own
  // id or the order of adding: first, under 0, comes before second, under 99.
  system.registry.units().erase(second->id);
  system.registry.units()[0] = first;  // the lowest id wins
  system.registry.units()[99] = second;
  EXPECT_EQ(system.player_unit(), first);
  EXPECT_EQ(system.unit_order_key(*first), (chain_key_t{0xFFFFFFFF, false}));
}

TEST_F(RegistryTest, TheDirectionTowardsThePlayerAndItsRace)
{
  EXPECT_EQ(current_player_race(), 0);
  system_t& system = open_battle();
  EXPECT_EQ(current_player_race(), 0);
  // Without a player the direction falls back to 4.
  EXPECT_EQ(direction_to_player(system, 8, 8, 0), 4);  // no player
  add_unit(system, unit_type_player, race_player, {10, 10}, {}, true);
  EXPECT_EQ(current_player_race(), race_player);
  struct dir_case {
    std::int32_t x, z, race, expected;
  };
  // The expected values place the player of cell {10, 10} at 8,8. From 8,8 itself there is no
  // direction, hence -1. From 8,4 the offset is 0 in x and 4 in z, so the angle is atan2(4, 0)
  // plus a quarter turn, about 3.14159. For race_big 7,7 gives -1, and so does an x of INT_MIN.
  for (const dir_case c : {dir_case{8, 8, 0, -1},
                           {8, 4, 0, yaw_to_dir(std::atan2(4.0f, 0.0f) + 1.5707964f)},
                           {7, 7, race_big, -1},
                           {INT_MIN, 8, 0, -1}}) {
    EXPECT_EQ(direction_to_player(system, c.x, c.z, c.race), c.expected) << c.x << "," << c.z;
  }
}

TEST_F(RegistryTest, APlayerSwitchInABattleNeedsAnIdleControllerOrAnOpenCamp)
{
  // Outside a battle a number without a unit record is accepted, as 3 is here and 7 at the end.
  // Within one, 77 is refused.
  EXPECT_TRUE(data::set_active_player(3));  // no battle: the game data alone
  EXPECT_EQ(data::get_integer_value(0), 3);
  system_t& system = open_battle();
  EXPECT_FALSE(data::set_active_player(race_valet));  // no controller
  EXPECT_EQ(data::get_integer_value(0), 3);
  // The facing is set to a distinct value so that the new unit can be seen to take it over.
  add_unit(system, unit_type_player, race_player, {4, 4}, {}, true)->dir = 6;
  // The run creates the controller, which controller->made reaches from here on.
  battle_run();
  controller->made->is_idle = false;
  EXPECT_FALSE(data::set_active_player(race_valet));
  // Marked as pending beforehand, so that the 0 below shows that the switch itself did the saving.
  autosave_pending = 1;
  EXPECT_TRUE(system.party.set_active_player(race_valet, 0, true));  // forced
  EXPECT_EQ(data::get_integer_value(0), race_valet);
  // The new player unit takes the old one's cell and facing, and the switch
  // is saved at once.
  const std::shared_ptr<unit_t> player = system.player_unit();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->record->id, race_valet);
  EXPECT_EQ(player->cell, (horizontal_t<int>{4, 4}));
  EXPECT_EQ(player->dir, 6);
  EXPECT_EQ(autosave_pending, 0);
  controller->made->is_idle = true;
  EXPECT_TRUE(data::set_active_player(race_actor));
  EXPECT_EQ(data::get_integer_value(0), race_actor);
  EXPECT_FALSE(data::set_active_player(77)) << "no unit record";
  EXPECT_EQ(system.player_unit()->record->id, race_actor);
  controller->made->is_idle = false;
  // The controller is still busy, so the next switch succeeds only because a camp is open.
  ASSERT_EQ(process::camp_process().start([] { return pre_shared::make<camp_core>(); }), 1);
  EXPECT_TRUE(data::set_active_player(race_greeter));
  delete process::camp_process().body;
  EXPECT_EQ(data::get_integer_value(0), race_greeter);
  data::player_section_get().insert({race_greeter, race_player});
  EXPECT_FALSE(camp::switch_active_player(0));  // the camp's switch goes through the battle
  EXPECT_EQ(data::get_integer_value(0), race_greeter);
  battle_release();
  EXPECT_TRUE(data::set_active_player(7));
}

TEST_F(RegistryTest, FloorNamesShowTheirTextLiterally)
{
  EXPECT_EQ(floor_display_name(floor_plain), u"Cave");
  // The name holds % and $1, which a formatting or replacing step would take as its own marks.
  // They must come out unchanged.
  EXPECT_EQ(floor_display_name(floor_numbered), u"No. 100% $1 Hall");
  EXPECT_EQ(floor_display_name(99), u"");
  // The low 16 bits are the number shown and the high half selects the kind: 0x00000003 gives B3F.
  // Kind 1 in 0x00010003 has no text, so the whole suffix is dropped, number included.
  data::set_integer_value(6, 0x00000003);
  EXPECT_EQ(floor_display_name_ex(floor_plain), u"Cave B3F");
  data::set_integer_value(6, 0x00010003);
  EXPECT_EQ(floor_display_name_ex(floor_plain), u"Cave");  // no kind text
}

TEST_F(RegistryTest, TheStageRankIsAskedOnceAndRaisedToOne)
{
  struct rank_case {
    const char* script;
    std::int32_t expected;
  };
  // Each script counts its calls. Nil, text that is no number and 0 all become 1, while the string
  // '5' is read as the number 5.
  const rank_case cases[] = {
      {"function BTL_GetStageRank(id) calls = calls + 1 return nil end", 1},
      {"function BTL_GetStageRank(id) calls = calls + 1 return 'abc' end", 1},
      {"function BTL_GetStageRank(id) calls = calls + 1 return 0 end", 1},
      {"function BTL_GetStageRank(id) calls = calls + 1 return '5' end", 5},
  };
  for (const rank_case& c : cases) {
    LuaTestState state;
    const lua_state_engine engine(state.L());
    // calls must be set first, because adding to a nil global is an error in Lua.
    state.Run(std::string("calls = 0 ") + c.script);
    system_t& system = open_battle();
    EXPECT_EQ(system.lifecycle.stage_rank(), c.expected) << c.script;
    // Asked a second time so that the count below can prove the first answer was kept, even when
    // that answer was unusable.
    EXPECT_EQ(system.lifecycle.stage_rank(), c.expected) << c.script;
    EXPECT_EQ(state.Run("return calls"), "1") << c.script;
    battle_release();
  }
  EXPECT_EQ(open_battle().lifecycle.stage_rank(), 1);  // no script engine
}

TEST_F(RegistryTest, TheOpenedKotodamaIsAskedOfTheScripts)
{
  struct kotodama_case {
    const char* script;
    std::optional<std::int32_t> expected;
  };
  // Nil, a raised error and a missing function all give an empty optional, which stays distinct
  // from an answer of 0.
  const kotodama_case cases[] = {
      {"function BTL_GetOpenedKotodama(id) if id == 42 then return 1 end return 0 end", 1},
      {"function BTL_GetOpenedKotodama(id) return nil end", std::nullopt},
      {"function BTL_GetOpenedKotodama(id) error('closed') end", std::nullopt},
      {"", std::nullopt},
  };
  for (const kotodama_case& c : cases) {
    LuaTestState state;
    const lua_state_engine engine(state.L());
    if (*c.script) state.Run(c.script);
    // Taken after the script has run, so that the comparison covers the query alone. It must leave
    // the Lua stack level on the error path too.
    const int top = lua_gettop(state.L());
    EXPECT_EQ(opened_kotodama(42), c.expected) << c.script;
    EXPECT_EQ(lua_gettop(state.L()), top) << c.script;
  }
  EXPECT_EQ(opened_kotodama(42), std::nullopt);  // no script engine
}

TEST_F(RegistryTest, TheBattleScriptIsAskedWhatADefeatLeaves)
{
  struct query_case {
    const char* script;
    std::int32_t expected;
  };
  // The first case fixes the order of the arguments: 500 * 10 + 1 is 5001, while swapped they
  // would give 510. All failures give 0, unlike the kotodama query.
  const query_case cases[] = {
      {"function BTL_GetDefeatReward(id, kind) return id * 10 + kind end", 5001},
      {"function BTL_GetDefeatReward(id, kind) return 'x' end", 0},
      {"function BTL_GetDefeatReward(id, kind) error('broken') end", 0},
      {"", 0},  // a script without the query
  };
  for (const query_case& c : cases) {
    LuaTestState state;
    const lua_state_engine engine(state.L());
    if (*c.script) state.Run(c.script);
    const int top = lua_gettop(state.L());
    EXPECT_EQ(defeat_hook(500, 1), c.expected) << c.script;
    EXPECT_EQ(lua_gettop(state.L()), top) << c.script;
  }
  EXPECT_EQ(defeat_hook(500, 1), 0);  // no script engine
}

}  // namespace
}  // namespace tobiro::battle
