#include "battle/hud/key_text_script_functions.h"

#include <tolua++.h>

#include "battle/hud/key_texts.h"
#include "foundation/utf_text.h"
#include "game_data/keys/key_bindings.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;

// Commands below 1000 name a binding; from 1000 a guide row, 685 below
// (1000 is row 315) with the device chosen by the third argument, from
// 2000 a row 1685 below on the keyboard without stripping.
int GetInputKeyText(lua_State* L)
{
  CheckArguments(L, "_BTL_GetInputKeyText", {Number, Number, Boolean, Boolean});
  const std::int32_t command = ArgInteger(L, 1);
  const std::int32_t mode = ArgInteger(L, 2);
  std::u16string text;
  if (command < 1000) {
    const int set = mode == 2 ? 1 : mode == 3 ? 2 : -1;
    text = std::u16string(tobiro::battle::key_bindings().key_text(set, command).view());
  } else if (command < 2000) {
    text = *tobiro::Interface::input_key_text(command - 685, ArgBoolean(L, 3) ? 0 : 2, mode, ArgBoolean(L, 4));
  } else {
    text = *tobiro::Interface::input_key_text(command - 1685, 2, mode, false);
  }
  const std::string utf8 = u16_to_utf8(text);
  lua_pushlstring(L, utf8.data(), utf8.size());
  return 1;
}

const ScriptApiFunction kFunctions[] = {
    {"_BTL_GetInputKeyText", GetInputKeyText},
};

}  // namespace

void ProvideKeyTextScriptFunctions() { ProvideScriptApiFunctions(kFunctions); }
