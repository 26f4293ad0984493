/*
 * Takes the scenario back to its defaults. The full reset closes menu pages and the script engine
 * first, then empties the scene, the windows and the process stack, and only then rewrites
 * switches, sounds, variables and caches. Emptying the scene is a step of its own, because a mode
 * change needs it without the rest of the reset.
 */
#include "script/scene/scenario_reset.h"

#include "backends/d3d_object.h"
#include "backends/image_cache.h"
#include "backends/music_player.h"
#include "menu_toolkit/popup_menu.h"
#include "script/message/back_voices.h"
#include "script/message/backlog.h"
#include "script/message/backlog_view.h"
#include "script/message/message_buttons.h"
#include "script/message/message_controls.h"
#include "script/message/message_geometry.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_page.h"
#include "script/message/message_reveal.h"
#include "script/message/mode_indicator.h"
#include "script/message/mode_indicator_sprite.h"
#include "script/message/read_marks.h"
#include "script/message/voices.h"
#include "script/scene/links.h"
#include "script/replay_state.h"
#include "script/scene/save_snapshot.h"
#include "script/scenario_input.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_state.h"
#include "script/scene/select_menu.h"
#include "script/scene/sound_commands.h"
#include "script/scene/stand_touches.h"
#include "script/script_engine.h"
#include "script/script_services.h"
#include "script/script_variable_setup.h"
#include "script/system_flags.h"
#include "shell/process.h"
#include "shell/settings.h"
#include "shell/shell_services.h"

namespace {

// Every process leaves the stack but the system menu's, which its pages own
// and which ends once they are closed.
void PopProcesses()
{
  // The stack is searched from the top again after each removal, so no iterator outlives a change
  // to it. The process is off the stack before Leave runs, and Release comes last because the
  // object may end there.
  for (;;) {
    CProcess* top = nullptr;
    const std::vector<CProcess*>& stack = CProcess::Stack();
    for (auto it = stack.rbegin(); it != stack.rend() && !top; ++it)
      if ((*it)->Name() != "SystemMenu") top = *it;
    if (!top) return;
    CProcess::Remove(top);
    top->Leave();
    top->Release();
  }
}

void ResetMessageWindow()
{
  GetMessageBacklog().Clear();
  GetBacklogView().Free();
  DropPendingCharacters();
  GetMessageTextSettings() = MessageTextSettings{};
  GetEnterCursorSwitches() = EnterCursorSwitches{};
}

void DefaultSwitches()
{
  // These three permissions default to on; the switches in the list after them default to off.
  for (SystemFlag flag : {LoadEnable, SaveEnable, RestartEnable}) StoreSystemFlagValue(flag, 1);
  for (SystemFlag flag : {MsgSkipMode, MsgAutoMode, MsgSkipFlag, DisableSkip, DisableCtrlSkip, DisableSystemMenu,
                          DisableInput, DisableLog, DisableRecord, DisableSavePoint, DisableSelSkip, CancelLoadSkip,
                          EnableRealtimeScene, ThumbnailMosaic, SSUploadEnable})
    StoreSystemFlagValue(flag, 0);
  SetSystemFlag(SkipRender, 0);
  ScenarioInputState& in = ScenarioInput();
  in.page_wait = in.saved_page_wait = in.auto_wait = 0;
  in.wait_remaining = 0;
  in.voice_end_time = 0;
  ResetWheel();
  GetMessageButtons().ResetSlide(settings::MsgBtnAutoHide != 0);
  // Replaces the whole state with a fresh object, so a field with an initializer of its own is
  // reset here without another line.
  SceneState() = ScenarioSceneState{};
  BackVoicePlayers().clear();
}

}  // namespace

void ClearScenarioScene(bool full)
{
  if (full) ClearSceneObjects(nullptr);
  ClearLinks();
  // Cleared on a partial clear too, while the other switches keep their values until
  // DefaultSwitches.
  for (SystemFlag flag : {FaceRight, MultiMsg, MsgUpper}) StoreSystemFlagValue(flag, 0);
  for (int i = 0; i < kMessageWindowCount; ++i) ResetMessageWindowSlot(MessageWindowSlot(i));
  GetMessageButtons().Make(nullptr, ButtonScreen{});
  ReleaseModeIndicator();
  ClearMessageFontCache();
  // UpdateScenario passes false for a process named "Camp": the scene's objects, models and touch
  // areas then stay.
  if (!full) return;
  scenario_scene()->restart_models();
  StandTouches().clear();
}

void ResetScenario()
{
  D3DObject::FinishSkinning();
  // Must precede PopProcesses, which leaves the system menu's process on the stack.
  shell_system_menu()->close_pages_for_reset();
  DestroyScriptEngine();
  ClearScenarioScene(true);
  ResetSaveSnapshot();
  ResetMessageWindow();
  PopProcesses();
  scenario_effects()->clear();
  ResetGameData();
  // The loop after this call ends only when the list is empty, so it relies on a menu's deletion
  // taking it off the list.
  DiscardSelectMenu();
  while (!CMenu::List().empty()) delete CMenu::List().back();
  DefaultSwitches();
  StopMusic();
  StopAllVoices();
  StopSceneSounds();
  InitScriptVariables(true, true);
  // Only the current page's mark is dropped; the rest of the read marks stay.
  ReadMarks().current_unread = false;
  ImageCache::Clear();
  GetReplayState() = ReplayState{};
}
