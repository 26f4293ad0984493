// The storage list's capacity rules, as the game's scripts give them through
// "DAT_GetStorageSettings": read once, and again only after the game data
// is reset.
#pragma once

#include <cstdint>

#include "runtime/lua_call.h"

namespace tobiro::data {

struct storage_settings_t {
  std::int32_t base_capacity = 0;
  std::int32_t maximum_capacity = 1;
  std::int32_t step = 1;  // capacity per bought expansion
  bool valid = false;
  bool read_again = true;
};

// Calls the script function without arguments; its results stay on the
// stack for the caller. Without a state: (null, 0, 0, failure).
lua::call_result_t call_storage_settings(lua_State* L);

// The current settings, read from the script of the running engine (or the
// given state) first when a read is due. A failed read keeps the previous
// values and waits for the next reset.
const storage_settings_t& storage_settings();
const storage_settings_t& storage_settings(lua_State* L);
void request_storage_settings_again();

}  // namespace tobiro::data
