#pragma once
// The 27 numbered system flags of the scenario. A flag is on exactly when
// it holds 1.

#include <cstdint>

enum SystemFlag : uint32_t {
  LoadEnable = 0,
  SaveEnable,
  RestartEnable,
  MsgAutoMode,
  DisableSkip,
  DisableLog,
  DisableRecord,
  DisableSystemMenu,
  DisableInput,
  AdvEffectEnable,
  MovieSkip,
  DisableSavePoint,
  DisableSelSkip,
  SSUploadEnable,
  MsgSkipFlag,
  MsgSkipLowCancel,
  SkipRender,
  MsgUpper,
  FaceRight,
  MultiMsg,
  CancelLoadSkip,
  EnableRealtimeScene,
  StrictWaitSkipped,
  MsgSkipMode,
  DisableCtrlSkip,
  ThumbnailMosaic,
  DebugMsgFlag,
  SystemFlagCount
};

// Stores the flag and returns whether it was on before; the flags with side
// effects and the read-only ones follow their own rules, which call the
// scenario's parts (script/script_services.h): the skip toggle sets flags
// 14 and 23 itself, the backlog closes, the message windows reset, the
// real-time scene starts, and the reading modes answer flag 22.
bool SetSystemFlag(uint32_t number, uint8_t on);
bool GetSystemFlag(uint32_t number);

// The stored value, for the state report; the store for the owners of the
// read-only flags (the window side keeps 7; the settings fill 9, 10, 15).
int32_t SystemFlagValue(SystemFlag flag);
void StoreSystemFlagValue(SystemFlag flag, int32_t value);

// Clears the stored value of flag 22 without the set operation.
void ClearStrictWaitSkippedValue();

// The second copy of SkipRender, which the frame driver reads.
int32_t SkipRenderSecondCopy();
