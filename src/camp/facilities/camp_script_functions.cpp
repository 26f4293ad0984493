/*
 * Turns a script call into a running camp. The first argument picks the facility and the second,
 * for the kinds that take one, gives the goods or the background. The script gets back true if
 * run_camp() succeeded and false otherwise, also for an unknown kind.
 */
#include "camp/facilities/camp_script_functions.h"

#include <lua.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "camp/facilities/camp_run.h"
#include "camp/facilities/facilities.h"
#include "foundation/utf_text.h"
#include "script_api/api_package.h"

namespace tobiro::camp {
namespace {

// A table gives its number elements in order; a number gives itself.
std::vector<std::int32_t> goods_ids(lua_State* L, int index)
{
  std::vector<std::int32_t> ids;
  if (lua_type(L, index) == LUA_TNUMBER) {
    ids.push_back(static_cast<std::int32_t>(lua_tointeger(L, index)));
  } else if (lua_istable(L, index)) {
    const int count = static_cast<int>(lua_objlen(L, index));
    for (int i = 1; i <= count; ++i) {
      lua_rawgeti(L, index, i);
      // Tests the element's own type, so numeric strings are skipped too: {5, "7", 9} gives 5 and
      // 9.
      if (lua_type(L, -1) == LUA_TNUMBER) ids.push_back(static_cast<std::int32_t>(lua_tointeger(L, -1)));
      lua_pop(L, 1);
    }
  }
  return ids;
}

std::optional<std::u16string> background_name(lua_State* L, int index)
{
  const int type = lua_type(L, index);
  // Numbers are let in because lua_tolstring() turns them into text; for other types it would
  // return null.
  if (type != LUA_TSTRING && type != LUA_TNUMBER) return std::nullopt;
  std::size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  return utf8_to_u16(std::string_view(text, length));
}

std::shared_ptr<facilitator_t> facility_of_kind(lua_State* L, lua_Integer kind)
{
  switch (kind) {
    case 1:
      return make_camp_t(false);
    case 2:
      return std::make_shared<shop_t>(0, goods_ids(L, 2));
    case 3:
      return std::make_shared<refinery_t>();
    case 4:
      return std::make_shared<storage_t>();
    case 5:
      return std::make_shared<delivery_t>();
    case 6:
      return std::make_shared<shop_t>(2, goods_ids(L, 2));
    case 7:
      return std::make_shared<barn_t>(background_name(L, 2));
    default:
      return nullptr;
  }
}

int DatCamp(lua_State* L)
{
  // The facility is made before the stack is cleared, since its goods or background are read from
  // index 2. A missing kind counts as 0, which gives no facility.
  std::shared_ptr<facilitator_t> facility = facility_of_kind(L, luaL_optinteger(L, 1, 0));
  lua_settop(L, 0);
  lua_pushboolean(L, facility && run_camp(std::move(facility)));
  return 1;
}

constexpr ScriptApiFunction kFunctions[] = {
    {"_DAT_Camp", DatCamp},
};

}  // namespace

void ProvideCampScriptFunctions() { ProvideCampGlobals(kFunctions); }

}  // namespace tobiro::camp
