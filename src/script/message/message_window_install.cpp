#include "script/message/message_window_install.h"

#include "script/message/message_controls.h"
#include "script/message/message_buttons.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_layers.h"
#include "script/message/message_reveal.h"
#include "script/message/message_text.h"
#include "script/message/message_window_draw.h"
#include "script/message/mode_indicator_sprite.h"
#include "script/message/skip_modes.h"
#include "script/message/voices.h"
#include "script/scene/scenario_hooks.h"
#include "script/scene/scenario_input.h"
#include "script/scene/sound_commands.h"
#include "script/system_flags.h"
#include "shell/settings.h"

namespace {

bool WindowShown() { return CurrentMessageLayerSet().visibility == 2; }

void EndShownPage(bool hide_layers)
{
  CurrentMessageLayerSet().page_lines = -1;
  if (GetSystemFlag(MultiMsg)) MessageWindowSlot(1 - CurrentMessageWindowIndex()).page_lines = -1;
  ShowModeIndicator(false);
  if (hide_layers) HideMessageLayers(true);
}

// The due characters drawn; the enter cursor shows once all are.
void RevealText(double clock)
{
  if (PendingCharacters().records.empty()) return;
  RevealDueCharacters(clock);
  ShowModeIndicator(!TextAppearing());
}

void ShowWindowAgain()
{
  ShowMessageLayers();
  ShowModeIndicator(true);
}

bool PageShown() { return CurrentMessageLayerSet().page_lines > 0; }

// The hide input while the page waits: both windows hide (with the fade)
// when the current one is shown, else show again.
void ToggleWindowsHidden()
{
  const int current = CurrentMessageWindowIndex();
  const bool hide = CurrentMessageLayerSet().visibility == 2;
  for (const int i : {0, 1}) {
    StoreSystemFlagValue(MsgUpper, i);
    if (hide)
      HideMessageLayers(false);
    else
      ShowMessageLayers();
  }
  StoreSystemFlagValue(MsgUpper, current);
  ShowModeIndicator(!hide);
  if (settings::VoiceSkip) StopAllVoices();
}

void ResetWindows()
{
  for (int i = 0; i < kMessageWindowCount; ++i) {
    MessageLayerSet& slot = MessageWindowSlot(i);
    slot.visibility = 0;
    slot.page_lines = -1;
    ResetMessageWindowSlot(slot);
  }
}

void ResetPageWaitTiming()
{
  ScenarioInputState& in = ScenarioInput();
  in.wait_remaining = 0;
  in.voice_end_time = 0;
  if (in.strict_wait == 1) in.strict_wait = -1;
}

}  // namespace

void InstallMessageWindow()
{
  ScenarioHooks& hooks = ScenarioHooksInstance();
  hooks.window_shown = WindowShown;
  hooks.text_appearing = TextAppearing;
  hooks.complete_text = CompleteText;
  hooks.end_page = EndShownPage;
  hooks.show_window = ShowWindowAgain;
  hooks.page_shown = PageShown;
  hooks.toggle_windows_hidden = ToggleWindowsHidden;
  hooks.reveal_text = RevealText;
  hooks.advance_message_fade = AdvanceMessageFade;
  hooks.draw_message_window = DrawMessageWindows;
  SoundCommandHooksInstance().set_face_picture = SetFacePicture;
  SystemFlagHooksInstance().reset_message_windows = ResetWindows;
  VoiceHooksInstance().reset_page_wait_timing = ResetPageWaitTiming;
  SkipModeHooksInstance().refresh_indicator = RefreshModeIndicator;
}

void ReleaseMessageWindows()
{
  DropPendingCharacters();
  ReleaseModeIndicator();
  GetMessageButtons().Make(nullptr, {});
  for (int i = 0; i < kMessageWindowCount; ++i) ReleaseSlotResources(MessageWindowSlot(i));
}
