#include "battle/unit/enemy_script_functions.h"

#include <tolua++.h>

#include "battle/system/battle_system.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/store/item_selection.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;
using namespace tobiro;

// Bit 1 of an enemy's flag byte lets it take an item while it carries one.
constexpr std::uint32_t carries_more = 0x200;

// Hands a copy of the selected item to the enemy with the id, in front of
// what it carries; the selection is then let go.
int CarryEnemy(lua_State* L)
{
  CheckArguments(L, "_BTL_CarryEnemy", {Number});
  battle::system_t* system = battle::running_system();
  if (!system) return PushBoolean(L, false);
  const auto found = system->registry.units().find(ArgInteger(L, 1));
  auto* enemy = found != system->registry.units().end() ? dynamic_cast<battle::unit::enemy_unit_t*>(found->second.get())
                                                        : nullptr;
  if (!enemy || (!(enemy->type_word() & carries_more) && !enemy->status().items.empty())) return PushBoolean(L, false);
  const data::item_t* item = data::selected_item();
  if (!item || item->id == 0) return PushBoolean(L, false);
  enemy->push_item_front(*item);
  data::item_selection().clear();
  return PushBoolean(L, true);
}

const ScriptApiFunction kFunctions[] = {
    {"_BTL_CarryEnemy", CarryEnemy},
};

}  // namespace

void ProvideEnemyScriptFunctions() { ProvideScriptApiFunctions(kFunctions); }
