#include "system_menus/save/script_slot_commands.h"

#include "foundation/log.h"
#include "platform/posted_messages.h"
#include "platform/window_messages.h"
#include "script_api/api_args.h"
#include "system_menus/save/save_slots.h"

namespace {

using enum ArgKind;

constexpr uint32_t kNoQuestionMode = 0x7F01;

void PostCommand(uint32_t parameter) { post_window_message(WM_COMMAND, parameter, 0); }

// _SaveGameFile(slot, mode). The interrupt slot holds only what the
// battle's return to the title builds: a script's save there would replace
// it with the normal record or an empty one, so it goes out as the command
// of no slot.
int SaveGameFile(lua_State* L)
{
  CheckArguments(L, "_SaveGameFile", {Number, Number});
  int slot = ArgInteger(L, 1);
  if (slot == kInterruptSlot) {
    debug_log("%s:%s: error. Slot %d holds the interrupt save; a script does not write it.", "saveload",
              "_SaveGameFile", slot);
    slot = -1;
  }
  PostCommand(SlotCommandParameter(kSaveCommandBase, slot, ArgInteger(L, 2)));
  return 0;
}

// _LoadGameFile(slot, mode): slot -1 is the newest slot.
int LoadGameFile(lua_State* L)
{
  CheckArguments(L, "_LoadGameFile", {Number, Number});
  int slot = ArgInteger(L, 1);
  if (slot == -1) {
    LoadSlotHeaders(false);
    slot = NewestSlotInRange(0, kSlotCount);
  }
  PostCommand(SlotCommandParameter(kLoadCommandBase, slot, ArgInteger(L, 2)));
  return 0;
}

// _LoadGameData(slot): the load runs without a question once the step has
// returned; nothing is returned to the script.
int LoadGameData(lua_State* L)
{
  CheckArguments(L, "_LoadGameData", {Number});
  if (const std::optional<UINT> id = ScriptLoadCommand(ArgInteger(L, 1))) PostCommand(kNoQuestionMode << 16 | *id);
  return 0;
}

const ScriptApiFunction kFunctions[] = {
    {"_SaveGameFile", SaveGameFile},
    {"_LoadGameFile", LoadGameFile},
    {"_LoadGameData", LoadGameData},
};

}  // namespace

uint32_t SlotCommandParameter(UINT base, int slot, int mode)
{
  const uint32_t id = slot >= 0 && slot < kSlotCount ? base + static_cast<uint32_t>(slot) : 0;
  const uint32_t word = mode < 0 ? kNoQuestionMode : mode > 0 ? 0x7F00 : 0;
  return word << 16 | id;
}

std::optional<UINT> ScriptLoadCommand(int slot)
{
  if (slot < 0) {
    if (CurrentAutoSlot() < 0) ChooseAutoSlot();
    slot = CurrentAutoSlot();
  }
  if (slot >= kSlotCount) return std::nullopt;
  return kLoadCommandBase + static_cast<UINT>(slot);
}

std::span<const ScriptApiFunction> ScriptSlotFunctions() { return kFunctions; }
