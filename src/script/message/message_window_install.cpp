/*
 * Everything the scenario asks of the message window passes through one service object, whose
 * overrides forward to the small functions here or to the neighbouring message parts. The state
 * lives outside it: two window slots, one of them current, and the system flags. In a slot,
 * visibility 2 means shown and a page_lines above 0 means a page stands on it.
 * ReleaseMessageWindows is the counterpart for shutdown.
 */
#include "script/message/message_window_install.h"

#include "script/message/message_controls.h"
#include "script/message/message_buttons.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_layers.h"
#include "script/message/message_reveal.h"
#include "script/message/message_text.h"
#include "script/message/message_window_draw.h"
#include "script/message/mode_indicator_sprite.h"
#include "script/message/voices.h"
#include "script/null_script_services.h"
#include "script/scenario_input.h"
#include "script/script_services.h"
#include "script/system_flags.h"
#include "shell/settings.h"

namespace {

bool WindowShown() { return CurrentMessageLayerSet().visibility == 2; }

// Both -1 and 0 make PageShown false. With MultiMsg set, the other window's page ends as well; 1 -
// index turns 0 into 1 and 1 into 0.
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
  // With no characters pending the cursor must be left alone, or this call would overwrite what
  // EndShownPage or the hide toggle has just set.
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
  // Decided once, before the loop: asking again inside it would see a window that the first pass
  // may already have changed.
  const bool hide = CurrentMessageLayerSet().visibility == 2;
  for (const int i : {0, 1}) {
    // The hide and show calls take no window argument, so MsgUpper is turned to each window in
    // turn. With window 1 current and shown, 0 and then 1 are hidden and MsgUpper goes back to 1.
    StoreSystemFlagValue(MsgUpper, i);
    if (hide)
      HideMessageLayers(false);
    else
      ShowMessageLayers();
  }
  StoreSystemFlagValue(MsgUpper, current);
  ShowModeIndicator(!hide);
  // Runs on hiding and on showing again alike.
  if (settings::VoiceSkip) StopAllVoices();
}

// Goes through the slots by index, so it does not have to switch MsgUpper as the hide toggle does.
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
  // Only 1 is turned into -1; other values stay as they are.
  if (in.strict_wait == 1) in.strict_wait = -1;
}

class game_message_window : public message_window_service {
 public:
  bool window_shown() override { return WindowShown(); }
  bool text_appearing() override { return TextAppearing(); }
  void complete_text() override { CompleteText(); }
  void end_page(bool hide_layers) override { EndShownPage(hide_layers); }
  void show_window() override { ShowWindowAgain(); }
  bool page_shown() override { return PageShown(); }
  void toggle_windows_hidden() override { ToggleWindowsHidden(); }
  void reveal_text(double clock) override { RevealText(clock); }
  void advance_fade(double step, bool skipping) override { AdvanceMessageFade(step, skipping); }
  void draw() override { DrawMessageWindows(); }
  void reset_windows() override { ResetWindows(); }
  void reset_page_wait_timing() override { ResetPageWaitTiming(); }
  void set_face_picture(const char16_t* name) override { SetFacePicture(name); }
  void refresh_mode_indicator() override { RefreshModeIndicator(); }
  // The mode indicator stays still in auto mode's page wait: nothing defines
  // an advance.
  void advance_auto_indicator() override {}
};

}  // namespace

message_window_service& ScenarioMessageWindow()
{
  // Built on the first call and kept until the program ends; the class has no fields, so callers
  // can share it and must not delete it.
  static game_message_window window;
  return window;
}

void ReleaseMessageWindows()
{
  DropPendingCharacters();
  // DrawModeIndicator makes the sprite again when it finds none, so no frame may be drawn between
  // this release and the loss of the device.
  ReleaseModeIndicator();
  GetMessageButtons().Make(nullptr, {});
  for (int i = 0; i < kMessageWindowCount; ++i) ReleaseSlotResources(MessageWindowSlot(i));
}
