/*
 * Keeps the scenario's numbered flags in one array, except the debug-log flag, whose value lives
 * in logging_enabled. Load and StorePlain hide that difference from the rest. SetSystemFlag runs a
 * flag's side effects first and then stores it, while StoreSystemFlagValue writes the value with
 * no side effects.
 */
#include "script/system_flags.h"

#include "foundation/log.h"
#include "platform/clock.h"
#include "script/script_services.h"

namespace {

// Indexed by SystemFlag; flags 0, 2 and 9 start on.
int32_t g_flags[SystemFlagCount] = {
    1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// Written only by SetSystemFlag, so StoreSystemFlagValue on SkipRender leaves this copy as it was.
int32_t g_skipRenderCopy = 0;

// Flag 26 is the program's debug-log switch itself.
int32_t Load(uint32_t number) { return number == DebugMsgFlag ? logging_enabled.load() : g_flags[number]; }

bool StorePlain(uint32_t number, uint8_t on)
{
  // Read before the write, because the result is the earlier state. A value other than 1 is stored
  // but counts as off.
  bool was = Load(number) == 1;
  if (number == DebugMsgFlag)
    logging_enabled = on;
  else
    g_flags[number] = on;
  return was;
}

}  // namespace

int32_t SystemFlagValue(SystemFlag flag) { return Load(flag); }

void StoreSystemFlagValue(SystemFlag flag, int32_t value)
{
  if (flag == DebugMsgFlag)
    logging_enabled = value;
  else if (flag < SystemFlagCount)
    g_flags[flag] = value;
}

void ClearStrictWaitSkippedValue() { g_flags[StrictWaitSkipped] = 0; }

int32_t SkipRenderSecondCopy() { return g_skipRenderCopy; }

bool SetSystemFlag(uint32_t number, uint8_t on)
{
  if (number >= SystemFlagCount) return false;
  switch (number) {
    case DisableSkip:
      g_flags[MsgSkipMode] = 0;
      break;
    case DisableLog:
      if (g_flags[DisableLog] == 1 && scenario_backlog()->view_open()) scenario_backlog()->close_view();
      break;
    case DisableInput:
      g_flags[MsgAutoMode] = 0;
      g_flags[MsgSkipMode] = 0;
      break;
    case MsgSkipFlag:
    case MsgSkipMode:
      // Toggles only when the wanted state differs, since a toggle on an equal state would reverse
      // it. Nothing is stored here and the result is false either way.
      if ((g_flags[number] == 1) != (on == 1)) scenario_reading_modes()->toggle_skip_mode();
      return false;
    case SkipRender: {
      bool was = g_flags[SkipRender] == 1;
      g_flags[SkipRender] = on;
      g_skipRenderCopy = on;
      return was;
    }
    case MultiMsg:
      // Resets only on a real change, and before StorePlain, so the flag still holds its old value
      // meanwhile.
      if ((g_flags[MultiMsg] == 1) != (on == 1)) scenario_message_window()->reset_windows();
      break;
    case EnableRealtimeScene:
      if (on == 1) scenario_scene()->start_realtime_scene(GetPreciseTime());
      break;
    case DisableSystemMenu:
    case MsgSkipLowCancel:
    case StrictWaitSkipped:
      return false;
    default:
      break;
  }
  return StorePlain(number, on);
}

bool GetSystemFlag(uint32_t number)
{
  if (number >= SystemFlagCount) return false;
  // The answer comes from the reading modes, not from the stored value that SystemFlagValue
  // reports.
  if (number == StrictWaitSkipped) return scenario_reading_modes()->strict_wait_skipped();
  return Load(number) == 1;
}
