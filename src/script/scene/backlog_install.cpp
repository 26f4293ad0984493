/*
 * Connects the backlog view, the message window buttons and the reading modes to the scenario
 * through four adapter objects, handed out by the functions near the end. The two environments
 * answer questions from scenario, menu and flag state and carry out what the buttons and the view
 * ask for. Input enters through MessageWindowInput, which lets the buttons act first and passes
 * the same consumed flag on to the view. Pop-ups put aside by SuspendPopups stay listed until
 * ResumePopups brings them back.
 */
#include "script/scene/backlog_install.h"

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
#include "script/scene/links.h"
#include "script/scenario_input.h"
#include "script/scenario_keys.h"
#include "script/scene/scenario_sounds.h"
#include "script/script_services.h"
#include "script/system_flags.h"
#include "shell/cursor_shape.h"
#include "shell/main_window.h"
#include "shell/pointer_glide.h"
#include "shell/process.h"
#include "shell/settings.h"
#include "shell/shell_services.h"

namespace {

constexpr std::int32_t kDecisionKey = 0xC3;
constexpr int kPadDecision = 0, kPadDecisionAlt = 3, kPadCancel = 1, kPadCancelAlt = 2;

// True only while ReplayVoice is inside PlayVoice, so code running under that call can tell a
// replay from a new voice by asking replaying_voice.
bool g_replaying_voice = false;
// The pointer's place in the last frame: the backlog's hover follows the
// pointer whenever its place changes.
POINT g_last_mouse{INT_MIN, INT_MIN};

// The pop-ups hidden behind the backlog view, oldest first.
std::vector<std::pair<CMenu*, std::uint64_t>>& HiddenPopups()
{
  static std::vector<std::pair<CMenu*, std::uint64_t>> hidden;
  return hidden;
}

bool PopupBlocks() { return CMenu::NoneBlocking() == 0; }

// Every active pop-up in turn is hidden; deactivating one activates the
// next one that may be.
void SuspendPopups()
{
  // The list size bounds the rounds, so the loop ends even if GetActive keeps returning a pop-up.
  for (std::size_t guard = CMenu::List().size(); guard > 0; --guard) {
    CMenu* active = CMenu::GetActive();
    if (!active) break;
    // The flag is set before Deactivate, so this pop-up is already marked hidden when the next one
    // is picked.
    active->flags |= CMenu::kHidden;
    active->Deactivate();
    HiddenPopups().emplace_back(active, active->Serial());
  }
}

void ResumePopups()
{
  CMenu* last = nullptr;
  for (auto [menu, serial] : HiddenPopups()) {
    // A pop-up may have closed while it was hidden. The pointer is checked together with its
    // serial before anything is read through it.
    if (!CMenu::StillOpen(menu, serial)) continue;
    menu->flags &= ~std::uint32_t(CMenu::kHidden);
    last = menu;
  }
  HiddenPopups().clear();
  // Only the last hidden pop-up that is still open becomes active: with A, B and C hidden in that
  // order and C closed since, it is B.
  if (last) last->Activate();
}

bool SystemMenuShown() { return shell_system_menu()->page_open(); }

bool ScenarioOnTop()
{
  const CProcess* top = CProcess::Top();
  return top && top->Name() == "Script";
}

bool WindowShown() { return scenario_message_window()->window_shown(); }

// Closing the view: windows put aside come back with MultiMsg, and the
// window hidden by the view shows again (with the fade when effects are on).
void ShowWindowAgain(int window)
{
  for (int i = 0; i < kMessageWindowCount; ++i) {
    MessageLayerSet& slot = MessageWindowSlot(i);
    // Visibility 1 is a window put aside, 2 a shown one and 0 a hidden one. Without MultiMsg the
    // windows put aside end up hidden.
    if (slot.visibility == 1) slot.visibility = GetSystemFlag(MultiMsg) ? 2 : 0;
  }
  // Set after the loop, so that this window ends up shown whatever MultiMsg made of it.
  MessageWindowSlot(window).visibility = 2;
  MessageFadeTimer() = GetSystemFlag(AdvEffectEnable) ? BacklogView::kFadeSeconds : 0;
}

bool LinksShown() { return ScenarioInput().link_wait_count != 0; }

ButtonConditions CurrentConditions()
{
  // The system menu service must be installed before any conditions are asked for.
  system_menu_service& menu = *shell_system_menu();
  ButtonConditions c;
  c.popup_blocks = PopupBlocks();
  c.scenario_on_top = ScenarioOnTop();
  c.system_menu_shown = SystemMenuShown();
  c.save_load_menu_open = menu.save_load_page_open();
  c.can_open_system_menu = menu.can_toggle_system_menu();
  c.quick_save_exists = menu.quick_save_exists();
  c.save_point_passed = menu.save_point_passed();
  c.backlog_open = GetBacklogView().IsBacklogOpen();
  c.backlog_empty = GetMessageBacklog().records().empty();
  return c;
}

POINT CursorInBuffer()
{
  POINT p{};
  // An unreadable pointer is put far outside the screen. The place equals the starting value of
  // g_last_mouse, so a pointer that was never readable does not count as moved.
  if (!menu2::ReadMenuPointer(&p)) return POINT{INT_MIN, INT_MIN};
  return p;
}

bool PutCursor(POINT p)
{
  menu2::WarpMenuPointer(p);
  // The pointer is warped either way; the result only tells whether the point lies on the screen.
  // With a width of 800, x = 799 is inside and x = 800 is not.
  return p.x >= 0 && p.y >= 0 && p.x < main_window::screen_width && p.y < main_window::screen_height;
}

void GlideCursor(POINT target)
{
  pointer_glide_t& glide = PointerGlide();
  // The whole glide is reset first, so nothing of an earlier one carries over into the new target.
  glide = pointer_glide_t{};
  glide.target_x = target.x;
  glide.target_y = target.y;
}

// Keeps no state of its own: every answer is worked out at the moment of the call, so the buttons
// see changes made by their own commands.
class scenario_button_environment final : public ButtonEnvironment {
 public:
  ButtonConditions conditions() override { return CurrentConditions(); }
  bool window_ready() override { return IsMessageWindowReady(); }
  bool links_shown() override { return LinksShown(); }
  bool dialog_shown() override { return SystemMenuShown(); }
  void play_sound(const char16_t* name) override { PlayScenarioSound(name); }
  std::int32_t cursor_shape() override { return CurrentCursorShape(); }
  void set_cursor_shape(std::int32_t shape) override { SetCursorShape(shape); }
  void put_cursor(POINT point, bool& inside) override { inside = PutCursor(point); }
  void glide_cursor(POINT target) override { GlideCursor(target); }
  void cancel_glide() override { CancelPointerGlide(); }
  void toggle_skip() override { ToggleSkipMode(); }
  void toggle_auto() override { ToggleAutoMode(); }
  void open_backlog() override { GetBacklogView().OpenBacklog(false); }
  void close_backlog() override { GetBacklogView().CloseBacklog(); }
  // Sent as a window message instead of being carried out inside the button code.
  void run_window_command(std::uint32_t id) override { post_window_message(WM_COMMAND, id, 0); }
  bool open_system_menu() override { return shell_system_menu()->toggle_system_menu(); }
  bool close_system_menu_pages() override { return shell_system_menu()->close_grouped_pages(); }
  void open_save_menu() override { shell_system_menu()->open_save_page(); }
  void open_load_menu() override { shell_system_menu()->open_load_page(); }
};

bool ReplayVoice(const char16_t* name)
{
  // The flag must be down again before returning, or later voices of the game would pass for
  // replays.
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
  // The order of the tests matters: GetCursorPos fills the point that ScreenToClient then converts
  // to window coordinates. If either fails, no message is posted.
  if (LinksShown() && CurrentCursorShape() != 0 && window && GetCursorPos(&cursor) && ScreenToClient(window, &cursor))
    post_window_message(WM_MOUSEMOVE, 0, platform::make_lparam(cursor.x, cursor.y));
  if (g_input) DIApplication::SyncState(false);
}

// The view's side of the same arrangement, also without state of its own. What the view hides
// through it, pop-ups and windows, is brought back by ResumePopups and ShowWindowAgain.
class scenario_view_environment final : public BacklogViewEnvironment {
 public:
  void play_sound(const char16_t* name) override { PlayScenarioSound(name); }
  bool system_menu_shown() override { return SystemMenuShown(); }
  bool may_open() override
  {
    // All of these must hold at once; a page wait alone is not enough while another process or the
    // system menu is in front.
    return ScenarioInput().page_wait != 0 && WindowShown() && ScenarioOnTop() && !SystemMenuShown() &&
           !GetSystemFlag(DisableInput);
  }
  bool link_active() override { return LinksShown(); }
  void leave_hovered_link() override { LeaveHoveredLink(); }
  void stop_page_timers() override { ScenarioInput().wait_remaining = 0; }
  void update_buttons() override { GetMessageButtons().UpdateMessageButtons(); }
  void suspend_popups() override { SuspendPopups(); }
  // Only 2 counts as shown, so a window put aside with 1 reads as not shown here.
  bool window_shown(int window) override { return MessageWindowSlot(window).visibility == 2; }
  void hide_window(int window) override { MessageWindowSlot(window).visibility = 0; }
  void show_window_again(int window) override { ShowWindowAgain(window); }
  bool indicator_shown() override { return ModeIndicatorShown(); }
  void set_indicator_shown(bool shown) override { ShowModeIndicator(shown); }
  void resume_popups() override { ResumePopups(); }
  void after_close() override { AfterClose(); }
  bool voice_volume_on() override { return settings::VoiceVolume > 0; }
  bool voice_has_length(const char16_t* name) override { return GetVoiceLength(name) > 0; }
  bool replay_voice(const char16_t* name) override { return ReplayVoice(name); }
  // The next voice of the game stops the replayed ones.
  void voice_replayed() override { GetVoiceFlags().stop_before_next = true; }
  std::int32_t cursor_shape() override { return CurrentCursorShape(); }
  void set_cursor_shape(std::int32_t shape) override { SetCursorShape(shape); }
};

ButtonInput CurrentButtonInput()
{
  ButtonInput input;
  input.left_pressed = MousePressed(0);
  input.left_held = MouseDown(0);
  // Directions are read as held, decision and cancel as fresh presses, so holding the return key
  // decides only once. With a stick range of 1000, an X of -900 already counts as left.
  input.left_key = Down(vk::LEFT) || Down(vk::NUMPAD4) || StickX() <= -StickThreshold();
  input.right_key = Down(vk::RIGHT) || Down(vk::NUMPAD6) || StickX() >= StickThreshold();
  input.decision = Pressed(vk::RETURN) || Pressed(kDecisionKey) || KeyAssignment(4) || PadPressed(kPadDecision) ||
                   PadPressed(kPadDecisionAlt);
  input.cancel = Pressed(vk::ESCAPE) || Pressed(vk::BACK) || KeyAssignment(5) || PadPressed(kPadCancel) ||
                 PadPressed(kPadCancelAlt);
  input.page_wait = ScenarioInput().page_wait != 0;
  return input;
}

// Call this once per frame. It stores the pointer's place and may reset the wheel, so a second
// call in the same frame would report no movement and no notch.
BacklogViewInput CurrentViewInput(POINT mouse)
{
  BacklogViewInput input;
  input.mouse = mouse;
  input.mouse_moved = mouse.x != g_last_mouse.x || mouse.y != g_last_mouse.y;
  g_last_mouse = mouse;
  input.left_pressed = MousePressed(0);
  input.left_held = MouseDown(0);
  // A notch past the threshold acts once; the accumulator starts again.
  ScenarioInputState& in = ScenarioInput();
  const std::int32_t threshold = g_input ? g_input->wheel_threshold : 0;
  // Without an input back end the threshold is 0 and the wheel is ignored. With a threshold of
  // 100, a sum of 100 does nothing, 101 asks for older entries and -101 for newer ones. A sum of
  // 350 still counts as one notch, since the reset drops the rest.
  if (threshold > 0 && (in.wheel > threshold || in.wheel < -threshold)) {
    (in.wheel > 0 ? input.wheel_older : input.wheel_newer) = true;
    ResetWheel();
  }
  // While pad button 4 or 6 is held it means page up, and the stick is ignored so that it does not
  // scroll at the same time.
  const bool shoulder = PadDown(4) || PadDown(6);
  input.up = Down(vk::UP) || Down(vk::NUMPAD8) || (!shoulder && StickY() <= -StickThreshold());
  input.down = Down(vk::DOWN) || Down(vk::NUMPAD2) || (!shoulder && StickY() >= StickThreshold());
  input.page_up = Down(vk::PRIOR) || shoulder;
  input.page_down = Down(vk::NEXT) || PadDown(5) || PadDown(7);
  input.home = Down(vk::HOME);
  input.end = Down(vk::END);
  input.close = Pressed(vk::ESCAPE) || Pressed(vk::BACK) || KeyAssignment(5) || PadPressed(kPadCancel);
  input.decision = Pressed(vk::RETURN) || KeyAssignment(4) || PadPressed(kPadDecision) || PadPressed(kPadDecisionAlt);
  return input;
}

BacklogPainter& Painter()
{
  static BacklogPainter painter;
  return painter;
}

// The result is a time step: the view's own answer, or one of the two values for locked input. The
// parameters consumed and inside are passed by reference for the buttons and the view to set.
double MessageWindowInput(double step, bool locked, bool& consumed, bool& inside)
{
  const POINT mouse = CursorInBuffer();
  MessageButtons& buttons = GetMessageButtons();
  BacklogView& view = GetBacklogView();
  // Runs before the lock is tested, so the button bar keeps up with the pointer and the time even
  // while input is locked.
  buttons.UpdateButtonBar(mouse, step, settings::MsgBtnAutoHide != 0);
  // With the view active, DBL_MIN stands for almost no time while still being greater than zero;
  // otherwise the step goes back unchanged. Since CurrentViewInput is not reached, pointer
  // movement under the lock shows up in the first unlocked call.
  if (locked) return view.IsBacklogActive() ? DBL_MIN : step;
  buttons.HandleButtonInput(mouse, CurrentButtonInput(), step, consumed, inside);
  // The view comes after the buttons and receives the consumed flag as they left it, so it can
  // tell that a click was already used.
  return view.UpdateBacklog(CurrentViewInput(mouse), Painter().Screen(CurrentMessageScreenMetrics()), step, consumed);
}

void DrawBacklogView()
{
  BacklogPainter& painter = Painter();
  const FontDesc& window = CurrentMessageLayerSet().font_desc;
  // A window font without a face name counts as not set, and the default message font is used
  // instead.
  painter.Draw(GetBacklogView(), CurrentMessageScreenMetrics(),
               window.font.lfFaceName[0] ? window : DefaultMessageFontDesc(), NameStyles(), GetPreciseTime());
}

class game_backlog : public backlog_service {
 public:
  bool view_open() override { return GetBacklogView().IsBacklogOpen(); }
  void close_view() override { GetBacklogView().CloseBacklog(); }
  double input(double step, bool locked, bool& consumed, bool& inside) override
  {
    return MessageWindowInput(step, locked, consumed, inside);
  }
  void jump_cursor_off_buttons(bool& inside) override
  {
    GetMessageButtons().JumpCursorToButton(CursorInBuffer(), inside);
  }
  void draw() override { DrawBacklogView(); }
  void update_buttons() override { GetMessageButtons().UpdateMessageButtons(); }
  bool popup_blocks() override { return PopupBlocks(); }
  bool replaying_voice() override { return g_replaying_voice; }
  void add_voice(const char16_t* name) override { GetMessageBacklog().AddVoice(name); }
};

class game_reading_modes : public reading_mode_service {
 public:
  // Worked out from the current input on each call; the stored MsgSkipFlag follows only when
  // apply_skip_request runs.
  bool skip_requested() override { return IsSkipRequested(CurrentSkipInput()); }
  bool apply_skip_request() override
  {
    const bool skip = skip_requested();
    // Compared before the flag is stored; afterwards the two would always agree. Skipping also
    // ends auto mode, and that counts as a change by itself: with the flag already 1 and auto mode
    // on, the result is still true.
    bool changed = skip != GetSystemFlag(MsgSkipFlag);
    StoreSystemFlagValue(MsgSkipFlag, skip ? 1 : 0);
    if (skip && GetSystemFlag(MsgAutoMode)) {
      EndAutoMode();
      changed = true;
    }
    return changed;
  }
  void toggle_skip_mode() override { ToggleSkipMode(); }
  void end_skip_mode() override { EndSkipMode(); }
  void end_auto_mode() override { EndAutoMode(); }
  void save_read_marks() override
  {
    ReadMarkStore& marks = ReadMarks();
    // Nothing is written unless current_unread is set.
    if (marks.current_unread) SaveChangedReadMarks(marks);
  }
  // StrictWaitCommand stores -1 when a marked wait has no end time left to wait for.
  bool strict_wait_skipped() override { return ScenarioInput().strict_wait == -1; }
};

}  // namespace

// The object is created on the first call and lives until the program ends, so the reference may
// be kept. The three functions below work the same way.
backlog_service& ScenarioBacklog()
{
  static game_backlog backlog;
  return backlog;
}

reading_mode_service& ScenarioReadingModes()
{
  static game_reading_modes reading_modes;
  return reading_modes;
}

ButtonEnvironment& ScenarioButtonEnvironment()
{
  static scenario_button_environment environment;
  return environment;
}

BacklogViewEnvironment& ScenarioBacklogViewEnvironment()
{
  static scenario_view_environment environment;
  return environment;
}

void ReleaseBacklogAndButtons()
{
  GetBacklogView().Free();
  // The painter object itself stays, and Painter() goes on returning the same one; only what it
  // holds is released.
  Painter().Release();
  GetMessageButtons().Make(nullptr, ButtonScreen{});
}
