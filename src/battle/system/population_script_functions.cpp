/*
 * These are handlers that Lua scripts call to fill a battle's floor and to show what it gives.
 * Most check their arguments, fetch the running battle and forward to its population or rewards,
 * answering false, 0 or nothing when no battle runs. Script cells pass through GridCoordinate
 * first, so an unset coordinate reaches the battle as INT_MIN. Two tables at the end bind the
 * handlers to their script names, and ProvidePopulationScriptFunctions must run before scripts can
 * reach them.
 */
#include <tolua++.h>

#include <climits>
#include <map>

#include "battle/system/battle_script_functions.h"
#include "battle/system/battle_system.h"
#include "foundation/logstream.h"
#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_selection.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;
using namespace tobiro;
using battle::running_system;
using battle::system_t;

// Script cell 0 is grid cell 2; INT_MIN stays unset.
std::int32_t GridCoordinate(std::int32_t v) { return v == INT_MIN || v > INT_MAX - 2 ? INT_MIN : v + 2; }

int AddInitialEnemy(lua_State* L)
{
  CheckArguments(L, "_BTL_AddInitialEnemy", {Number, Number});
  system_t* system = running_system();
  // The && stops at a null battle, so the script gets false and the population is not touched.
  return PushBoolean(L, system && system->population.add_initial_enemies(ArgInteger(L, 1), ArgInteger(L, 2)));
}

int AddInitialRescueEnemy(lua_State* L)
{
  CheckArguments(L, "_BTL_AddInitialRescueEnemy", {Number});
  system_t* system = running_system();
  return PushBoolean(L, system && system->population.add_initial_enemies(0, 1));
}

int AddInitialStop(lua_State* L)
{
  CheckArguments(L, "BTL_AddInitialStop", {});
  system_t* system = running_system();
  return PushBoolean(L, system && system->population.add_initial_stops());
}

int AddInitialTrap(lua_State* L)
{
  CheckArguments(L, "_BTL_AddInitialTrap", {OptionalBoolean, Number});
  system_t* system = running_system();
  return PushBoolean(L, system && system->population.add_initial_traps(false, ArgBoolean(L, 1)));
}

int AddInitialItem(lua_State* L)
{
  CheckArguments(L, "BTL_AddInitialItem", {});
  system_t* system = running_system();
  return PushBoolean(L, system && system->population.add_initial_items(false));
}

// Answers the number the population gives for the new unit, or 0 when no battle runs.
int AddAnyUnit(lua_State* L)
{
  CheckArguments(L, "_BTL_AddAnyUnit", {Number, Number, Number, Number, Number, Number, Number, Number});
  system_t* system = running_system();
  if (!system) return PushNumber(L, 0);
  const horizontal_t<int> pos{GridCoordinate(ArgInteger(L, 2)), GridCoordinate(ArgInteger(L, 3))};
  return PushNumber(
      L, system->population.add_any_unit(ArgInteger(L, 1), pos, ArgInteger(L, 4), ArgInteger(L, 5), ArgInteger(L, 6)));
}

// Lays the item selected in the game data near a script cell. It answers true only if a battle
// runs, the selection has a record, a free cell is found and the population really lays the item.
int AddSelectItem(lua_State* L)
{
  CheckArguments(L, "_BTL_AddSelectItem", {Number, Number});
  system_t* system = running_system();
  const data::item_t* item = data::selected_item();
  if (!system || !item || !item->record) return PushBoolean(L, false);
  const horizontal_t<int> near{GridCoordinate(ArgInteger(L, 1)), GridCoordinate(ArgInteger(L, 2))};
  // The player may be absent; the search then gets no_position in place of the player's cell.
  const std::shared_ptr<battle::unit_t> player = system->player_unit();
  const auto cell =
      system->parts.turn_code->find_free_cell(*item->record, near, 4, player ? player->cell : battle::no_position);
  return PushBoolean(L, cell && system->population.add_item(*item->record, *cell, 2, *item) != nullptr);
}

int AddedSummons(lua_State* L)
{
  CheckArguments(L, "BTL_AddedSummons", {});
  if (system_t* system = running_system()) system->rewards.announce_new_summons();
  return 0;
}

// Passes on the signed answer of add_reward_items: a positive number is a kotodama rank, a
// negative one a youkon amount, 0 neither.
int AddRewardItem(lua_State* L)
{
  CheckArguments(L, "_BTL_AddRewardItem", {Number, Number, Number, Number, Number, OptionalBoolean});
  system_t* system = running_system();
  if (!system) return PushNumber(L, 0);
  const horizontal_t<int> cell{GridCoordinate(ArgInteger(L, 1)), GridCoordinate(ArgInteger(L, 2))};
  // Argument 4 is read as a real number because a small fraction already counts: add_reward_items
  // only compares it with a tiny threshold.
  return PushNumber(L, system->rewards.add_reward_items(cell, ArgInteger(L, 3), float(lua_tonumber(L, 4)),
                                                        ArgInteger(L, 5), ArgBoolean(L, 6)));
}

// Shows nothing for rank 0, without a player, or when race and rank give no id; the pop-up appears
// at the player's cell.
int PopupKotodama(lua_State* L)
{
  CheckArguments(L, "_BTL_PopupKotodama", {Number, Number, OptionalBoolean});
  system_t* system = running_system();
  const std::int32_t rank = ArgInteger(L, 2);
  if (!system || rank == 0) return 0;
  const std::shared_ptr<battle::unit_t> player = system->player_unit();
  const std::int32_t id = battle::kotodama_id(ArgInteger(L, 1), rank);
  if (player && id != 0) system->rewards.popup_kotodama(id, ArgBoolean(L, 3), player->cell);
  return 0;
}

int PopupYoukon(lua_State* L)
{
  CheckArguments(L, "_BTL_PopupYoukon", {Number, OptionalBoolean});
  system_t* system = running_system();
  const std::int32_t amount = ArgInteger(L, 1);
  // A missing battle and a missing player both end as a null player, so the one test below covers
  // both.
  const std::shared_ptr<battle::unit_t> player = system ? system->player_unit() : nullptr;
  if (player && amount >= 1) system->rewards.popup_youkon(amount, ArgBoolean(L, 2), player->cell);
  return 0;
}

// The index is the Lua table position. The rate sits at 1, so the first element is reported as 2.
void LogStopElement(int line, const char* what, int index)
{
  LOG::logstream_instance() << u"battle\\btSystem(" << line << u"): error: BTL_AddInitialStopSp: " << what << u" x["
                            << index << u"]" << LOG::endl;
}

// A table {rate, element, ...}: an element is an id (weight 1) or a table
// {id, weight}.
int AddInitialStopSp(lua_State* L)
{
  // The stack is cleared by hand on each way out, and nothing is returned to the script.
  system_t* system = running_system();
  if (!system || !lua_istable(L, 1)) {
    lua_settop(L, 0);
    return 0;
  }
  lua_rawgeti(L, 1, 1);
  const double rate = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0.0;
  lua_pop(L, 1);
  // Written as a negated comparison so that a NaN rate is refused along with zero and negative
  // ones.
  if (!(rate > 0.0)) {
    lua_settop(L, 0);
    return 0;
  }
  // Weights of a repeated id add up: {0.5, 7, {7, 2}, {9}} gives 7 a weight of 3 and 9 a weight of
  // 1, at rate 0.5.
  std::map<std::int32_t, double> weights;
  const int count = int(lua_objlen(L, 1));
  for (int i = 2; i <= count; ++i) {
    lua_rawgeti(L, 1, i);
    if (lua_istable(L, -1)) {
      const int size = int(lua_objlen(L, -1));
      if (size == 0) {
        LogStopElement(7373, "empty", i);
      } else {
        // The element table is at -1 again only after each pushed value is popped; without the
        // pops the next read would index the wrong value.
        lua_rawgeti(L, -1, 1);
        const auto id = std::int32_t(lua_isnumber(L, -1) ? lua_tointeger(L, -1) : 0);
        lua_pop(L, 1);
        double weight = 1.0;
        if (size >= 2) {
          lua_rawgeti(L, -1, 2);
          weight = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 1.0;
          lua_pop(L, 1);
        }
        // Id 0 also stands for an id that is not a number, and is skipped without a log line.
        if (id != 0) weights[id] += weight;
      }
    } else if (lua_isnumber(L, -1)) {
      if (const auto id = std::int32_t(lua_tointeger(L, -1)); id != 0) weights[id] += 1.0;
    } else {
      LogStopElement(7379, "unknown", i);
    }
    // Removes the element pushed at the top of the loop, whichever branch handled it, so the stack
    // does not grow with the table.
    lua_pop(L, 1);
  }
  system->population.add_special_stops(weights, rate);
  lua_settop(L, 0);
  return 0;
}

const ScriptApiFunction kFunctions[] = {
    {"_BTL_AddAnyUnit", AddAnyUnit},           {"_BTL_AddSelectItem", AddSelectItem},
    {"_BTL_AddInitialEnemy", AddInitialEnemy}, {"_BTL_AddInitialRescueEnemy", AddInitialRescueEnemy},
    {"BTL_AddInitialStop", AddInitialStop},    {"_BTL_AddInitialTrap", AddInitialTrap},
    {"BTL_AddInitialItem", AddInitialItem},    {"BTL_AddedSummons", AddedSummons},
    {"_BTL_AddRewardItem", AddRewardItem},     {"_BTL_PopupKotodama", PopupKotodama},
    {"_BTL_PopupYoukon", PopupYoukon},
};

// Kept apart from kFunctions because these go through ProvideCampGlobals; the handler here also
// does its own argument checks.
const ScriptApiFunction kCampGlobals[] = {
    {"BTL_AddInitialStopSp", AddInitialStopSp},
};

}  // namespace

void ProvidePopulationScriptFunctions()
{
  ProvideScriptApiFunctions(kFunctions);
  ProvideCampGlobals(kCampGlobals);
}
