/*
 * Gives the scripts their battle functions. Each handler listed in kFunctions checks its Lua
 * arguments, then works through the battle lifecycle, the running system or the game data, and
 * returns the number of results it pushed. The system is looked up anew on each call that needs
 * it, so a script may call at any time; without a battle such a handler answers with a fallback or
 * does nothing. The latest result, value and flags live in the game data, not in the system.
 */
#include "battle/system/battle_script_functions.h"

#include <tolua++.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/system/battle_lifecycle.h"
#include "battle/system/battle_system.h"
#include "game_data/record_queries.h"
#include "game_data/records/unit_actor.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/value_tables.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;
using namespace tobiro;
using battle::running_system;
using battle::system_t;

// Lua expects a C function to return how many results it left on the stack, so handlers can return
// this call directly. The argument's type picks the overload, and with it whether the script sees
// a boolean or a number.
int Push(lua_State* L, bool value)
{
  lua_pushboolean(L, value);
  return 1;
}

int Push(lua_State* L, std::int32_t value)
{
  lua_pushnumber(L, value);
  return 1;
}

// Runs the change on the running battle: true, or false without one.
template <class Change>
int ChangeBattle(lua_State* L, const char* name, Change change)
{
  // Checked before the battle is looked up, so the arguments are tested the same way with and
  // without one.
  CheckArguments(L, name, {});
  system_t* system = running_system();
  if (system) change(*system);
  // True says that a battle was there to take the change, not that the change altered anything.
  return Push(L, system != nullptr);
}

// A flag of the running battle; false without one.
template <class Read>
int ReadBattle(lua_State* L, const char* name, Read read)
{
  CheckArguments(L, name, {});
  system_t* system = running_system();
  // The && keeps read from being called on a null system.
  return Push(L, system != nullptr && read(*system));
}

int Initialize(lua_State* L)
{
  CheckArguments(L, "_BTL_Initialize", {OptionalBoolean});
  data::normalize_spoofers();
  // Passing true for enter lets the MP top-up run, which a restored battle skips.
  // battle_initialize() also clears the stored backup, so a script that wants to resume a battle
  // has to call BTL_RestoreData before this function, not after it.
  return Push(L, battle::battle_initialize(ArgBoolean(L, 1), true));
}

int Initialized(lua_State* L)
{
  CheckArguments(L, "BTL_Initialized", {});
  // This step may also write the set-up battle into the save data. It asks autosave_allowed(), so
  // a battle that must not be saved here needs BTL_DisableSave called beforehand.
  battle::battle_initialized();
  return 0;
}

int HasRestore(lua_State* L)
{
  CheckArguments(L, "BTL_HasRestore", {});
  return Push(L, battle::battle_has_restore());
}

int RestoreData(lua_State* L)
{
  CheckArguments(L, "BTL_RestoreData", {});
  // With no backup pending this gives false and leaves a running battle alone. Once a backup is
  // taken it is gone from the store, and a failure releases the battle as well, so calling again
  // does not retry it.
  return Push(L, battle::battle_restore_data());
}

// The player's script cell along one axis; INT_MIN without a player.
int PlayerCoordinate(lua_State* L, const char* name, int horizontal_t<int>::*axis)
{
  CheckArguments(L, name, {});
  system_t* system = running_system();
  const std::shared_ptr<battle::unit_t> player = system ? system->player_unit() : nullptr;
  // INT_MIN marks an unset coordinate and has to be caught before the subtraction, which would
  // overflow on it.
  if (!player || player->cell.*axis == INT_MIN) return Push(L, std::int32_t(INT_MIN));
  // Grid cell 5 reads as script cell 3. Grid cells 0 and 1 read as -2 and -1, so a negative answer
  // alone does not mean that there is no player; only INT_MIN does.
  return Push(L, player->cell.*axis - 2);
}

int GetPlayerX(lua_State* L) { return PlayerCoordinate(L, "BTL_GetPlayerX", &horizontal_t<int>::x); }
// The grid type calls its second axis y; the scripts call the same axis z.
int GetPlayerZ(lua_State* L) { return PlayerCoordinate(L, "BTL_GetPlayerZ", &horizontal_t<int>::y); }

// Puts the party on the floor at the script cell (x, z) facing dir; an
// unset value (beyond 32 bits) leaves the choice to the battle.
int SetPlayer(lua_State* L)
{
  CheckArguments(L, "_BTL_SetPlayer", {Number, Number, Number});
  const std::int32_t x = ArgInteger(L, 1), z = ArgInteger(L, 2), dir = ArgInteger(L, 3);
  std::int32_t id = data::get_integer_value(data::current_player_entry);
  const data::id_set_t& party = data::player_section_get();
  // The stored player must belong to the party. With party {3} and stored id 5, the entry is
  // rewritten to 3; with an empty party it becomes 0 and the call fails. This happens before the
  // battle is looked up, so the entry can change even when false is returned for want of a battle.
  if (!party.count(id)) {
    id = party.empty() ? 0 : *party.begin();
    data::set_integer_value(data::current_player_entry, id);
    if (party.empty()) return Push(L, false);
  }
  system_t* system = running_system();
  if (!system) return Push(L, false);
  // Script cell 0 is grid cell 2; a cell beyond the grid's range is unset.
  const auto shifted = [](std::int32_t v) { return v == INT_MIN || v > INT_MAX - 2 ? INT_MIN : v + 2; };
  // The largest script cell that still shifts is INT_MAX - 2, which becomes INT_MAX; anything
  // above turns into INT_MIN instead of overflowing. The direction is passed on unshifted.
  const bool placed = system->party.set_player(id, {shifted(x), shifted(z)}, dir).success;
  // The entry is finished only for a player who was really placed; a refused cell leaves this step
  // out.
  if (placed) system->party.finish_party_entry();
  return Push(L, placed);
}

int GetPlayerDir(lua_State* L)
{
  CheckArguments(L, "BTL_GetPlayerDir", {});
  system_t* system = running_system();
  const std::shared_ptr<battle::unit_t> player = system ? system->player_unit() : nullptr;
  // -1 stands for no direction, both without a battle and in a battle without a player unit.
  return Push(L, player ? player->dir : -1);
}

int LookPlayer(lua_State* L)
{
  CheckArguments(L, "_BTL_LookPlayer", {Number});
  system_t* system = running_system();
  return Push(L, system != nullptr && system->staging.look_player(float(ArgNumber(L, 1))));
}

// An angle given in degrees, in radians; NaN passes as it is.
float Radians(lua_State* L, int index)
{
  const auto degrees = float(ArgNumber(L, index));
  // The factor is pi / 180: 90 degrees become about 1.5708. NaN has to arrive as NaN because the
  // camera looks take it as a request for the camera's own default.
  return std::isnan(degrees) ? degrees : degrees * 0.017453292f;
}

int LookBoss(lua_State* L)
{
  CheckArguments(L, "_BTL_LookBoss", {Number, Number, Number, Number, Number, Number, Number, Number, Number, Number});
  system_t* system = running_system();
  if (!system) return Push(L, false);
  const auto number = [L](int index) { return float(ArgNumber(L, index)); };
  // Arguments 5, 6 and 8 are angles and are converted from degrees; 2 to 4 travel as one group,
  // and 7, 9 and 10 go through unchanged. A script that passes radians for an angle would have it
  // scaled down once more.
  return Push(L, system->staging.look_boss(ArgInteger(L, 1), {number(2), number(3), number(4)}, Radians(L, 5),
                                           Radians(L, 6), number(7), Radians(L, 8), number(9), number(10)));
}

// Drop kinds are split by parity between these functions: the three Zako cancellers take the even
// kinds 0, 2 and 4 one at a time, while _BTL_BossGrabCanceller takes the odd kinds 1, 3 and 5
// together.
int ZakoKotodamaCanceller(lua_State* L)
{
  return ChangeBattle(L, "_BTL_ZakoKotodamaCanceller", [](system_t& s) { s.rewards.cancel_drop(0); });
}
int ZakoYoukonCanceller(lua_State* L)
{
  return ChangeBattle(L, "_BTL_ZakoYoukonCanceller", [](system_t& s) { s.rewards.cancel_drop(2); });
}
int ZakoYourikiCanceller(lua_State* L)
{
  return ChangeBattle(L, "_BTL_ZakoYourikiCanceller", [](system_t& s) { s.rewards.cancel_drop(4); });
}
int BossGrabCanceller(lua_State* L)
{
  return ChangeBattle(L, "_BTL_BossGrabCanceller", [](system_t& s) {
    for (const std::size_t kind : {1, 3, 5}) s.rewards.cancel_drop(kind);
  });
}
int ReserveZako(lua_State* L)
{
  return ChangeBattle(L, "BTL_ReserveZako", [](system_t& s) { s.population.set_zako_reserved(true); });
}
int ReserveMutant(lua_State* L)
{
  return ChangeBattle(L, "BTL_ReserveMutant", [](system_t& s) { s.population.set_mutant_reservation(1); });
}
// Only ever sets the request. No function in the table passes false, so a script can ask about it
// with BTL_IsFinishAsSoonAsPossible but cannot take it back.
int FinishAsSoonAsPossible(lua_State* L)
{
  return ChangeBattle(L, "BTL_FinishAsSoonAsPossible", [](system_t& s) { s.lifecycle.set_finish_asap(true); });
}
// The switch belongs to the running battle's system. While it is set, autosave_allowed() refuses
// and save_with_floor_label() returns without saving; once that system is gone, the system flag
// decides about automatic saves again.
int DisableSave(lua_State* L)
{
  return ChangeBattle(L, "BTL_DisableSave", [](system_t& s) { s.lifecycle.set_save_disabled(true); });
}
int ReserveWinEvent(lua_State* L)
{
  return ChangeBattle(L, "_BTL_ReserveWinEvent", [](system_t& s) { s.lifecycle.set_win_event(2); });
}
int IsFinishAsSoonAsPossible(lua_State* L)
{
  return ReadBattle(L, "BTL_IsFinishAsSoonAsPossible", [](system_t& s) { return s.lifecycle.finish_asap(); });
}
int IsStopTheWorld(lua_State* L)
{
  // An empty stw counts as 0, so a battle in which it was not set reads as not stopped.
  return ReadBattle(L, "BTL_IsStopTheWorld", [](system_t& s) { return s.conditions().stw.value_or(0) != 0; });
}

// Enemies stay while the battle's stay value (the turn block's first
// element) is 0 or 1, or while one of them has a hit point left.
int IsStayEnemy(lua_State* L)
{
  return ReadBattle(L, "BTL_IsStayEnemy", [](system_t& s) {
    // This test comes first and does not look at the units, so at a count of 1 the answer is true
    // even on a floor without enemies. From 2 on the hit points decide: a sole enemy with 0.4 left
    // is below 1.0 and gives false.
    if (s.turns.block().npc_turn_count <= 1) return true;
    return std::any_of(s.registry.units().begin(), s.registry.units().end(), [](const auto& entry) {
      return entry.second && entry.second->type == battle::unit_type_enemy && entry.second->hp() >= 1.0;
    });
  });
}

int GetEnemyCount(lua_State* L)
{
  CheckArguments(L, "BTL_GetEnemyCount", {});
  std::int32_t count = 0;
  // Counts by type alone and does not look at hit points, so an enemy that BTL_IsStayEnemy no
  // longer regards as staying is still counted while it is registered.
  if (system_t* system = running_system())
    for (const auto& [id, unit] : system->registry.units()) count += unit->type == battle::unit_type_enemy ? 1 : 0;
  return Push(L, count);
}

int PreLoad(lua_State* L)
{
  CheckArguments(L, "BTL_PreLoad", {Number});
  system_t* system = running_system();
  const info::unitinf_t* record = data::find_unitinf(ArgInteger(L, 1));
  // The script names a unit record, but the stage loads puppets by actor id, hence the
  // translation. Without a battle or a matching record the call passes silently, and the script
  // gets no result to test.
  if (system && record) system->parts.stage->preload_unit_puppet(info::actor_id_of(*record));
  return 0;
}

int Run(lua_State* L)
{
  CheckArguments(L, "_BTL_Run", {});
  return Push(L, battle::battle_run());
}

int Release(lua_State* L)
{
  CheckArguments(L, "_BTL_Release", {});
  // Goes beyond ending the battle: noted captures are cleared, battle resources released and the
  // game mode reset, and that happens even when no battle is held.
  battle::battle_release();
  return 0;
}

int IsVisible(lua_State* L)
{
  CheckArguments(L, "BTL_IsVisible", {});
  return Push(L, battle::battle_is_visible());
}

int SetVisible(lua_State* L)
{
  CheckArguments(L, "BTL_SetVisible", {OptionalBoolean});
  battle::battle_set_visible(ArgBoolean(L, 1));
  return 0;
}

int IsActive(lua_State* L)
{
  CheckArguments(L, "BTL_IsActive", {});
  // True only in the running mode; a battle that is held but still updated reads as inactive, just
  // like a stopped one.
  return Push(L, battle::battle_is_active());
}

int SetActive(lua_State* L)
{
  CheckArguments(L, "_BTL_SetActive", {Boolean, Boolean});
  // The second argument matters only when the first is false: (true, true) and (true, false) both
  // run the battle, (false, true) holds it and (false, false) stops it.
  battle::battle_set_active(ArgBoolean(L, 1), ArgBoolean(L, 2));
  return 0;
}

// While a battle runs, a result of none reads as 0 everywhere.
bool no_result_in_battle() { return running_system() && data::result_section_get().latest_result == -1; }

int GetLatestResult(lua_State* L)
{
  CheckArguments(L, "BTL_GetLatestResult", {});
  // With a stored result of -1, a script reads 0 during a battle but -1 once no battle is running.
  // The value and flags getters follow the same test, so a stored value of 7 also reads as 0 in a
  // battle until a result is set.
  return Push(L, no_result_in_battle() ? 0 : data::result_section_get().latest_result);
}

int GetLatestValue(lua_State* L)
{
  CheckArguments(L, "BTL_GetLatestValue", {});
  return Push(L, no_result_in_battle() ? 0 : data::result_section_get().latest_value);
}

int GetLatestFlags(lua_State* L)
{
  CheckArguments(L, "BTL_GetLatestFlags", {});
  // Pushed as a double because the 32-bit overload of Push would turn a value with bit 31 set into
  // a negative number.
  lua_pushnumber(L, no_result_in_battle() ? 0.0 : double(data::result_section_get().latest_flags));
  return 1;
}

// The setters below write through this reference so that the section is marked as changed along
// with the write. Writing to result_section_get() directly would skip the mark.
data::result_record_t& result_for_change()
{
  data::result_record_t& result = data::result_section_get();
  data::game_data_store().result.mark_changed();
  return result;
}

int SetLatestResult(lua_State* L)
{
  CheckArguments(L, "BTL_SetLatestResult", {Number});
  const std::int32_t n = ArgInteger(L, 1);
  // 0 from a script means no result and is stored as -1, the value no_result_in_battle() looks
  // for. Storing 0 itself would pass for a real result and uncover the stored value and flags
  // during a battle.
  result_for_change().latest_result = n == 0 ? -1 : n;
  return Push(L, true);
}

int SetLatestValue(lua_State* L)
{
  CheckArguments(L, "BTL_SetLatestValue", {Number});
  result_for_change().latest_value = ArgInteger(L, 1);
  return Push(L, true);
}

int SetLatestFlags(lua_State* L)
{
  CheckArguments(L, "BTL_SetLatestFlags", {Number});
  result_for_change().latest_flags = ArgUnsigned(L, 1);
  return Push(L, true);
}

int StoreMusicNo(lua_State* L)
{
  CheckArguments(L, "_BTL_StoreMusicNo", {Number});
  // The number is kept in the dungeon section, and only while a battle runs; outside one it is
  // dropped without notice.
  if (running_system()) data::dungeon_section_for_change().music_number = ArgInteger(L, 1);
  return 0;
}

// Functions without effect in this system: their arguments are checked and
// they give a fixed answer.
template <std::size_t N>
struct name_t {
  // N includes the terminating zero, so value can be handed on as a C string. The array must stay
  // public, since a class used as a template argument may have no private members.
  constexpr name_t(const char (&text)[N]) { std::copy_n(text, N, value); }
  char value[N];
};

template <name_t Name, ArgKind... Kinds>
int Nothing(lua_State* L)
{
  CheckArguments(L, Name.value, {Kinds...});
  // Returns no result at all, so a script that assigns the call gets nil; Zero below really pushes
  // the number 0.
  return 0;
}

template <name_t Name, ArgKind... Kinds>
int Zero(lua_State* L)
{
  CheckArguments(L, Name.value, {Kinds...});
  return Push(L, std::int32_t(0));
}

template <name_t Name, ArgKind... Kinds>
int False(lua_State* L)
{
  CheckArguments(L, Name.value, {Kinds...});
  return Push(L, false);
}

int CollectRescue(lua_State* L)
{
  CheckArguments(L, "BTL_CollectRescue", {});
  data::item_list_t& delivery = data::item_section_for_change(data::game_data_store().delivery);
  // Moves no item by itself: it reports whether the delivery list holds any.
  return Push(L, !delivery.items.empty());
}

int RequestGameServer(lua_State* L)
{
  CheckArguments(L, "RequestGameServer", {String, String});
  // Pushed directly because Push has no overload for text: a char pointer would convert to bool
  // and the script would receive true.
  lua_pushstring(L, "");
  return 1;
}

// Binds the script names to their handlers. A name appears a second time in the handler's argument
// check, or as its template argument, so a renamed function has to be changed in both places. For
// the fixed-answer templates, the kinds after the name are the arguments the script must pass.
const ScriptApiFunction kFunctions[] = {
    {"_BTL_Initialize", Initialize},
    {"BTL_Initialized", Initialized},
    {"BTL_HasRestore", HasRestore},
    {"BTL_RestoreData", RestoreData},
    {"_BTL_SetPlayer", SetPlayer},
    {"BTL_GetPlayerX", GetPlayerX},
    {"BTL_GetPlayerZ", GetPlayerZ},
    {"BTL_GetPlayerDir", GetPlayerDir},
    {"_BTL_ZakoKotodamaCanceller", ZakoKotodamaCanceller},
    {"_BTL_ZakoYoukonCanceller", ZakoYoukonCanceller},
    {"_BTL_ZakoYourikiCanceller", ZakoYourikiCanceller},
    {"_BTL_BossGrabCanceller", BossGrabCanceller},
    {"BTL_ReserveZako", ReserveZako},
    {"BTL_ReserveMutant", ReserveMutant},
    {"BTL_PreLoad", PreLoad},
    {"BTL_GetEnemyCount", GetEnemyCount},
    {"BTL_IsStayEnemy", IsStayEnemy},
    {"BTL_GetCurseRate", Zero<"BTL_GetCurseRate">},
    {"BTL_SetCurseRate", Nothing<"BTL_SetCurseRate", Number>},
    {"BTL_GetMutantRate", Zero<"BTL_GetMutantRate">},
    {"BTL_SetMutantRate", Nothing<"BTL_SetMutantRate", Number>},
    {"BTL_GetMutantLevel", Zero<"BTL_GetMutantLevel">},
    {"BTL_SetMutantLevel", Nothing<"BTL_SetMutantLevel", Number>},
    {"BTL_IsFinishAsSoonAsPossible", IsFinishAsSoonAsPossible},
    {"BTL_FinishAsSoonAsPossible", FinishAsSoonAsPossible},
    {"BTL_DisableSave", DisableSave},
    {"_BTL_LookPlayer", LookPlayer},
    {"_BTL_LookBoss", LookBoss},
    {"_BTL_AddRescuedItem", False<"_BTL_AddRescuedItem", Number, Number, Number>},
    {"BTL_GetDebugCameraAtX", Zero<"BTL_GetDebugCameraAtX">},
    {"BTL_GetDebugCameraAtY", Zero<"BTL_GetDebugCameraAtY">},
    {"BTL_GetDebugCameraAtZ", Zero<"BTL_GetDebugCameraAtZ">},
    {"BTL_SetDebugCameraAt", Nothing<"BTL_SetDebugCameraAt", Number, Number, Number>},
    {"_BTL_AutoPreload", Nothing<"_BTL_AutoPreload", Number>},
    {"BTL_AutoKbHit", Nothing<"BTL_AutoKbHit", Number>},
    {"BTL_AutoChHit", Nothing<"BTL_AutoChHit", String>},
    {"_BTL_AutoWait", Nothing<"_BTL_AutoWait", Number, Boolean>},
    {"BTL_AutoTurn", Nothing<"BTL_AutoTurn", Number>},
    {"_BTL_AutoWalk", Nothing<"_BTL_AutoWalk", Number>},
    {"_BTL_AutoSkill", Nothing<"_BTL_AutoSkill", Number, Number>},
    {"_BTL_AutoItem", Nothing<"_BTL_AutoItem", Number, Number>},
    {"BTL_IsVisible", IsVisible},
    {"BTL_SetVisible", SetVisible},
    {"BTL_IsActive", IsActive},
    {"_BTL_SetActive", SetActive},
    {"_BTL_Run", Run},
    {"BTL_GetLatestResult", GetLatestResult},
    {"BTL_GetLatestValue", GetLatestValue},
    {"BTL_GetLatestFlags", GetLatestFlags},
    {"BTL_SetLatestResult", SetLatestResult},
    {"BTL_SetLatestValue", SetLatestValue},
    {"BTL_SetLatestFlags", SetLatestFlags},
    {"_BTL_ReserveWinEvent", ReserveWinEvent},
    {"_BTL_Release", Release},
    {"BTL_IsStopTheWorld", IsStopTheWorld},
    {"_BTL_StoreMusicNo", StoreMusicNo},
    {"BTL_RequestRescue", False<"BTL_RequestRescue", Number>},
    {"BTL_GetRescueID", Zero<"BTL_GetRescueID">},
    {"BTL_RescueIDtoEnemyRace", Zero<"BTL_RescueIDtoEnemyRace", Number>},
    {"BTL_CanRescue", Zero<"BTL_CanRescue">},
    {"BTL_SucceedRescue", False<"BTL_SucceedRescue", Number>},
    {"BTL_IsSucceedRescue", False<"BTL_IsSucceedRescue">},
    {"BTL_CollectRescue", CollectRescue},
    {"RequestGameServer", RequestGameServer},
};

}  // namespace

void ProvideBattleScriptFunctions()
{
  ProvideScriptApiFunctions(kFunctions);
  // The population functions are kept in a list of their own, so this call is needed for scripts
  // to see them.
  ProvidePopulationScriptFunctions();
}
