/*
 * Connects the backlog view, the message buttons and the reading modes to the rest of the game by
 * filling their tables of functions. InstallBacklogAndButtons sets them all. After that
 * MessageWindowInput takes the cursor and keys to the button bar first and the view second, and
 * DrawBacklogView paints the view with the same painter that measured it for input. Opening and
 * closing the view are paired through SuspendPopups and ResumePopups, which share the list of
 * hidden pop-ups.
 */
#include "script/message/backlog_install.h"

#include <cfloat>
#include <climits>
#include <utility>
#include <vector>

#include "backends/input/di_application.h"
#include "menu_toolkit/popup_menu.h"
#include "menu_toolkit/widgets.h"
#include "platform/clock.h"
#include "platform/input/virtual_keys.h"
#include "platform/pointer.h"
#include "platform/posted_messages.h"
#include "platform/window_messages.h"
#include "runtime/scenario_services.h"
#include "script/message/backlog.h"
#include "script/message/backlog_view.h"
#include "script/message/backlog_view_draw.h"
#include "script/message/message_buttons.h"
#include "script/message/message_controls.h"
#include "script/message/message_geometry.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_layers.h"
#include "script/message/mode_indicator_sprite.h"
#include "script/message/name_styles.h"
#include "script/message/read_marks.h"
#include "script/message/skip_modes.h"
#include "script/message/voices.h"
#include "script/scene/scenario_hooks.h"
#include "script/scene/scenario_input.h"
#include "script/scene/scenario_keys.h"
#include "script/scene/scenario_sounds.h"
#include "script/system_flags.h"
#include "shell/cursor_shape.h"
#include "shell/main_window.h"
#include "shell/pointer_glide.h"
#include "shell/process.h"
#include "shell/settings.h"

namespace {

constexpr std::int32_t kDecisionKey = 0xC3;
constexpr int kPadDecision = 0, kPadDecisionAlt = 3, kPadCancel = 1, kPadCancelAlt = 2;

// True only while ReplayVoice is inside PlayVoice; the voice hooks read it to tell a replay from a
// voice of the running scene.
bool g_replaying_voice = false;

// The pop-ups hidden behind the backlog view, oldest first.
std::vector<std::pair<CMenu*, std::uint64_t>>& HiddenPopups()
{
  // The serial is kept beside the pointer because a pop-up can close while the view is open;
  // ResumePopups asks StillOpen with both before it touches the menu.
  static std::vector<std::pair<CMenu*, std::uint64_t>> hidden;
  return hidden;
}

bool PopupBlocks() { return CMenu::NoneBlocking() == 0; }

// Every active pop-up in turn is hidden; deactivating one activates the
// next one that may be.
void SuspendPopups()
{
  // The count of open menus bounds the loop, so it ends even if some pop-up stays active after
  // Deactivate.
  for (std::size_t guard = CMenu::List().size(); guard > 0; --guard) {
    CMenu* active = CMenu::GetActive();
    if (!active) break;
    // Marked before Deactivate, because that call chooses the next active pop-up.
    active->flags |= CMenu::kHidden;
    active->Deactivate();
    HiddenPopups().emplace_back(active, active->Serial());
  }
}

void ResumePopups()
{
  // Just one pop-up is activated: the last hidden of those still open. The others only lose their
  // hidden flag.
  CMenu* last = nullptr;
  for (auto [menu, serial] : HiddenPopups()) {
    if (!CMenu::StillOpen(menu, serial)) continue;
    menu->flags &= ~std::uint32_t(CMenu::kHidden);
    last = menu;
  }
  HiddenPopups().clear();
  if (last) last->Activate();
}

bool SystemMenuShown()
{
  // The hook may be unset; without it no system menu counts as shown.
  auto pages = ScenarioHooksInstance().system_menu_pages;
  return pages && pages() != 0;
}

bool ScenarioOnTop()
{
  const CProcess* top = CProcess::Top();
  return top && top->Name() == "Script";
}

bool WindowShown()
{
  auto shown = ScenarioHooksInstance().window_shown;
  return shown && shown();
}

// Closing the view: windows put aside come back with MultiMsg, and the
// window hidden by the view shows again (with the fade when effects are on).
void ShowWindowAgain(int window)
{
  // Visibility 0 is hidden, 1 put aside and 2 shown. With MultiMsg on, a slot at 1 goes to 2,
  // otherwise to 0.
  for (int i = 0; i < kMessageWindowCount; ++i) {
    MessageLayerSet& slot = MessageWindowSlot(i);
    if (slot.visibility == 1) slot.visibility = GetSystemFlag(MultiMsg) ? 2 : 0;
  }
  // Comes after the loop, so this window is shown even if the loop has just set it to 0.
  MessageWindowSlot(window).visibility = 2;
  MessageFadeTimer() = GetSystemFlag(AdvEffectEnable) ? BacklogView::kFadeSeconds : 0;
}

bool LinksShown() { return ScenarioInput().link_wait_count != 0; }

// No quick save is known to exist: its button stays as the flags say.
ButtonConditions CurrentConditions()
{
  // A hook that is not set counts as false, so the buttons work before the menus have installed
  // theirs.
  const ScenarioHooks& hooks = ScenarioHooksInstance();
  ButtonConditions c;
  c.popup_blocks = PopupBlocks();
  c.scenario_on_top = ScenarioOnTop();
  c.system_menu_shown = SystemMenuShown();
  c.save_load_menu_open = hooks.save_load_page_open && hooks.save_load_page_open();
  c.can_open_system_menu = hooks.can_toggle_system_menu && hooks.can_toggle_system_menu();
  c.backlog_open = GetBacklogView().IsBacklogOpen();
  c.backlog_empty = GetMessageBacklog().records().empty();
  return c;
}

POINT CursorInBuffer()
{
  POINT p{};
  // Without a readable pointer the position lies far outside the screen, so no button is under it.
  if (!menu2::ReadMenuPointer(&p)) return POINT{INT_MIN, INT_MIN};
  return p;
}

// The pointer is moved in any case; the result tells whether the target lies on the screen. The
// right and bottom edges are outside: at a width of 1280, x may be at most 1279.
bool PutCursor(POINT p)
{
  menu2::WarpMenuPointer(p);
  return p.x >= 0 && p.y >= 0 && p.x < main_window::screen_width && p.y < main_window::screen_height;
}

void GlideCursor(POINT target)
{
  pointer_glide_t& glide = PointerGlide();
  // Clears what an earlier glide left behind before the new target goes in.
  glide = pointer_glide_t{};
  glide.target_x = target.x;
  glide.target_y = target.y;
}

// The functions that use scenario hooks look them up at each call, so a hook installed later than
// this still takes effect.
void FillButtonEnvironment(ButtonEnvironment& e)
{
  e.conditions = CurrentConditions;
  e.window_ready = IsMessageWindowReady;
  e.links_shown = LinksShown;
  e.dialog_shown = SystemMenuShown;
  e.play_sound = PlayScenarioSound;
  e.cursor_shape = CurrentCursorShape;
  e.set_cursor_shape = SetCursorShape;
  e.put_cursor = PutCursor;
  e.glide_cursor = GlideCursor;
  e.cancel_glide = CancelPointerGlide;
  e.toggle_skip = ToggleSkipMode;
  e.toggle_auto = ToggleAutoMode;
  e.open_backlog = [] { GetBacklogView().OpenBacklog(false); };
  e.close_backlog = [] { GetBacklogView().CloseBacklog(); };
  // Posted, not run at once: the command is handled when the window takes its messages, outside
  // the button code that asked for it.
  e.run_window_command = [](std::uint32_t id) { post_window_message(WM_COMMAND, id, 0); };
  e.open_system_menu = [] {
    auto toggle = ScenarioHooksInstance().toggle_system_menu;
    return toggle && toggle();
  };
  e.close_system_menu_pages = [] {
    auto close = ScenarioHooksInstance().close_system_menu_pages;
    return close && close();
  };
  e.open_save_menu = [] {
    if (auto open = ScenarioHooksInstance().open_save_page) open();
  };
  e.open_load_menu = [] {
    if (auto open = ScenarioHooksInstance().open_load_page) open();
  };
}

// The flag covers only the start of the voice, not its playing time, so a scene voice started
// later is not taken for a replay.
bool ReplayVoice(const char16_t* name)
{
  g_replaying_voice = true;
  const bool started = PlayVoice(name, true);
  g_replaying_voice = false;
  return started;
}

// Links under the cursor are looked for again once the view is gone: the
// window hears the mouse move to where it is. No link keeps a hover of its
// own yet, so none counts as hovered.
void AfterClose()
{
  SDL_Window* window = main_window::window_sdl();
  POINT cursor{};
  // The position is turned into window coordinates, as a real mouse move carries them. Nothing is
  // posted unless links are shown, the cursor shape is not 0 and both conversions succeed.
  if (LinksShown() && CurrentCursorShape() != 0 && window && GetCursorPos(&cursor) && ScreenToClient(window, &cursor))
    post_window_message(WM_MOUSEMOVE, 0, platform::make_lparam(cursor.x, cursor.y));
  if (g_input) DIApplication::SyncState(false);
}

void FillViewEnvironment(BacklogViewEnvironment& e)
{
  e.play_sound = PlayScenarioSound;
  e.system_menu_shown = SystemMenuShown;
  // The backlog opens only while a page waits for the reader, with the window shown, the scenario
  // on top, no system menu and input enabled.
  e.may_open = [] {
    return ScenarioInput().page_wait != 0 && WindowShown() && ScenarioOnTop() && !SystemMenuShown() &&
           !GetSystemFlag(DisableInput);
  };
  e.link_active = LinksShown;
  // Ends a timed wait, so no time is left on it when the view closes.
  e.stop_page_timers = [] { ScenarioInput().wait_remaining = 0; };
  e.update_buttons = [] { GetMessageButtons().UpdateMessageButtons(); };
  e.suspend_popups = SuspendPopups;
  e.window_shown = [](int window) { return MessageWindowSlot(window).visibility == 2; };
  e.hide_window = [](int window) { MessageWindowSlot(window).visibility = 0; };
  e.show_window_again = ShowWindowAgain;
  e.indicator_shown = ModeIndicatorShown;
  e.set_indicator_shown = ShowModeIndicator;
  e.resume_popups = ResumePopups;
  e.after_close = AfterClose;
  e.voice_volume_on = [] { return settings::VoiceVolume > 0; };
  // A voice with no length, such as an empty name kept in a record, can thus be told from one that
  // can be replayed.
  e.voice_has_length = [](const char16_t* name) { return GetVoiceLength(name) > 0; };
  e.replay_voice = ReplayVoice;
  // The next voice of the game stops the replayed ones.
  e.voice_replayed = [] { GetVoiceFlags().stop_before_next = true; };
  e.cursor_shape = CurrentCursorShape;
  e.set_cursor_shape = SetCursorShape;
}

ButtonInput CurrentButtonInput()
{
  ButtonInput input;
  input.left_pressed = MousePressed(0);
  input.left_held = MouseDown(0);
  // Directions are read as held, so they can repeat; decision and cancel below are read as fresh
  // presses. The stick counts as a key from the threshold on.
  input.left_key = Down(vk::LEFT) || Down(vk::NUMPAD4) || StickX() <= -StickThreshold();
  input.right_key = Down(vk::RIGHT) || Down(vk::NUMPAD6) || StickX() >= StickThreshold();
  input.decision = Pressed(vk::RETURN) || Pressed(kDecisionKey) || KeyAssignment(4) || PadPressed(kPadDecision) ||
                   PadPressed(kPadDecisionAlt);
  input.cancel = Pressed(vk::ESCAPE) || Pressed(vk::BACK) || KeyAssignment(5) || PadPressed(kPadCancel) ||
                 PadPressed(kPadCancelAlt);
  input.page_wait = ScenarioInput().page_wait != 0;
  return input;
}

BacklogViewInput CurrentViewInput(POINT mouse)
{
  BacklogViewInput input;
  input.mouse = mouse;
  input.mouse_moved = MouseMoved();
  input.left_pressed = MousePressed(0);
  input.left_held = MouseDown(0);
  // A notch past the threshold acts once; the accumulator starts again.
  ScenarioInputState& in = ScenarioInput();
  // Without an input device the threshold is 0, which turns the wheel off here.
  const std::int32_t threshold = g_input ? g_input->wheel_threshold : 0;
  if (threshold > 0 && (in.wheel > threshold || in.wheel < -threshold)) {
    (in.wheel > 0 ? input.wheel_older : input.wheel_newer) = true;
    // Reading the input uses up the wheel, so a second call in the same step would miss the notch.
    // With a threshold of 100, a count of 101 scrolls once and 100 does not yet.
    ResetWheel();
  }
  // While one of these buttons is held the stick's vertical axis is ignored, so a page step is not
  // mixed with line steps.
  const bool shoulder = PadDown(4) || PadDown(6);
  input.up = Down(vk::UP) || Down(vk::NUMPAD8) || (!shoulder && StickY() <= -StickThreshold());
  input.down = Down(vk::DOWN) || Down(vk::NUMPAD2) || (!shoulder && StickY() >= StickThreshold());
  input.page_up = Down(vk::PRIOR) || shoulder;
  input.page_down = Down(vk::NEXT) || PadDown(5) || PadDown(7);
  input.home = Down(vk::HOME);
  input.end = Down(vk::END);
  // The second cancel button of the pad is not read here, unlike in CurrentButtonInput.
  input.close = Pressed(vk::ESCAPE) || Pressed(vk::BACK) || KeyAssignment(5) || PadPressed(kPadCancel);
  input.decision = Pressed(vk::RETURN) || KeyAssignment(4) || PadPressed(kPadDecision) || PadPressed(kPadDecisionAlt);
  return input;
}

BacklogPainter& Painter()
{
  // One painter serves both input and drawing, so the layout tested against the mouse comes from
  // the object that paints it.
  static BacklogPainter painter;
  return painter;
}

// Returns the time step for the caller to go on with. The button bar is updated even when input is
// locked, but then neither "consumed" nor "inside" is touched and the wheel is left unread.
double MessageWindowInput(double step, bool locked, bool& consumed, bool& inside)
{
  const POINT mouse = CursorInBuffer();
  MessageButtons& buttons = GetMessageButtons();
  BacklogView& view = GetBacklogView();
  buttons.UpdateButtonBar(mouse, step, settings::MsgBtnAutoHide != 0);
  // DBL_MIN is the smallest normal positive double: with the backlog active, time practically
  // stands still though the step is not zero.
  if (locked) return view.IsBacklogActive() ? DBL_MIN : step;
  buttons.HandleButtonInput(mouse, CurrentButtonInput(), step, consumed, inside);
  // The buttons ran first, so the view sees in "consumed" whether they have already used this
  // input.
  return view.UpdateBacklog(CurrentViewInput(mouse), Painter().Screen(CurrentMessageScreenMetrics()), step, consumed);
}

void DrawBacklogView()
{
  BacklogPainter& painter = Painter();
  const FontDesc& window = CurrentMessageLayerSet().font_desc;
  painter.Draw(GetBacklogView(), CurrentMessageScreenMetrics(),
               window.font.lfFaceName[0] ? window : DefaultMessageFontDesc(), NameStyles(), GetPreciseTime());
}

}  // namespace

// Only stores functions and opens nothing. Running it again sets the same entries once more.
void InstallBacklogAndButtons()
{
  FillButtonEnvironment(MessageButtonEnvironment());
  FillViewEnvironment(BacklogViewEnvironmentInstance());

  VoiceHooks& voices = VoiceHooksInstance();
  voices.replaying_backlog_voice = [] { return g_replaying_voice; };
  voices.add_backlog_voice = [](const char16_t* name) { GetMessageBacklog().AddVoice(name); };

  SystemFlagHooks& flags = SystemFlagHooksInstance();
  flags.toggle_skip_mode = ToggleSkipMode;
  flags.backlog_view_open = [] { return GetBacklogView().IsBacklogOpen(); };
  flags.close_backlog = [] { GetBacklogView().CloseBacklog(); };
  // The value -1 in strict_wait marks a strict wait that was skipped.
  flags.strict_wait_skipped = [] { return ScenarioInput().strict_wait == -1; };

  SkipModeHooks& modes = SkipModeHooksInstance();
  modes.popup_blocks = PopupBlocks;
  modes.update_buttons = [] { GetMessageButtons().UpdateMessageButtons(); };
  modes.backlog_open = [] { return GetBacklogView().IsBacklogOpen(); };
  modes.close_backlog = [] { GetBacklogView().CloseBacklog(); };

  // The game modes end the reading modes before they call into a script.
  namespace reading = tobiro::core::scenario;
  reading::clear_auto_mode = EndAutoMode;
  reading::skip_mode_on = [] { return GetSystemFlag(MsgSkipMode); };
  reading::toggle_skip_mode = ToggleSkipMode;

  ScenarioHooks& scenario = ScenarioHooksInstance();
  scenario.skip_requested = [] { return IsSkipRequested(CurrentSkipInput()); };
  scenario.end_skip_mode = EndSkipMode;
  scenario.end_auto_mode = EndAutoMode;
  scenario.message_window_input = MessageWindowInput;
  scenario.draw_backlog = DrawBacklogView;
  scenario.jump_cursor_off_buttons = [](bool& inside) {
    GetMessageButtons().JumpCursorToButton(CursorInBuffer(), inside);
  };
  scenario.save_read_marks = [] {
    ReadMarkStore& marks = ReadMarks();
    // Without an unread mark at the current place there is nothing to save, and the store is not
    // written.
    if (marks.current_unread) SaveChangedReadMarks(marks);
  };
}

// Frees what the view, the painter and the buttons hold. The functions set by
// InstallBacklogAndButtons stay in their tables, so a later call through them still reaches these
// objects.
void ReleaseBacklogAndButtons()
{
  GetBacklogView().Free();
  Painter().Release();
  GetMessageButtons().Make(nullptr, ButtonScreen{});
}
