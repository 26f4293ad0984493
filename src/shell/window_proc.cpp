/*
 * Takes every message of the main window through a fixed chain: the active disguise, the frame
 * service, the input filter, first_level with the private requests, the top process and at last
 * second_level. Several of these stages can end the handling, so a case in second_level runs only
 * for messages the others let through. Menu items, accelerators and other callers meet in
 * WM_COMMAND, which second_level hands to command. Work that should wait until the current message
 * is done is posted as a main-thread request. The frame_control record and the quitting and
 * closing flags are shared with the activation and quit code.
 */
#include "shell/window_proc.h"

#include "foundation/log.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/window_message.h"
#include "platform/input/input_events.h"
#include "platform/input/virtual_keys.h"
#include "shell/open_config.h"
#include "shell/cursor_shape.h"
#include "shell/frame_control.h"
#include "shell/frame_driver.h"
#include "shell/input_devices.h"
#include "shell/local_text.h"
#include "shell/main_thread_requests.h"
#include "shell/main_window.h"
#include "shell/process.h"
#include "shell/safe_start.h"
#include "shell/screen_disguise.h"
#include "shell/screenshot.h"
#include "shell/screenshot_post.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/system_page.h"
#include "shell/web_pages.h"
#include "shell/window_menu.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

std::string typed;
// Set by an activating click and cleared by the next button press, which first_level swallows.
bool click_activation = false;
// Set when WM_DESTROY reaches second_level and not cleared afterwards; quit_posted reports it.
bool quit_was_posted = false;

void append_typed(char c)
{
  // One character leaves for each that enters, so a full buffer stays at 79.
  if (typed.size() >= 79) typed.erase(typed.begin());
  typed.push_back(c);
}

// The first stage: the state of the window itself. True when the message
// was fully handled here.
bool first_level(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result)
{
  // Most cases note the message and return false, because the top process and second_level have to
  // see it too. Messages without a case go to ServeMainThreadRequest.
  switch (message) {
    case WM_CREATE:
      quitting = false;
      return false;
    case WM_DESTROY:
      quitting = true;
      return false;
    case WM_ACTIVATEAPP:
      OnActivationChange(wparam != 0);
      return false;
    // The low word of wparam tells how the window was activated; the high word carries the
    // minimized state and is masked off.
    case WM_ACTIVATE:
      // A click that activates the window is not game input.
      if ((wparam & 0xFFFF) == WA_CLICKACTIVE) click_activation = true;
      return false;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (!click_activation) return false;
      // Cleared on the first press, so the second click already counts as game input.
      click_activation = false;
      shell_input()->sync_state(frame_control.paused != 0);
      result = 0;
      return true;
    case WM_SIZE:
      if (wparam == SIZE_MINIMIZED) {
        OnActivationChange(false);
      } else if (wparam == SIZE_RESTORED) {
        OnActivationChange(true);
        // Posted, so the fitting happens after the size message has been dealt with.
        PostMainThreadRequest(WM_FIT_WINDOW, 0, 0);
      }
      return false;
    case WM_ACTIVATION_CHANGE:
      OnActivationChange(wparam != 0);
      return false;
    // Just the topmost pixel row counts: a y of 0 asks for the menu, a y of 1 does not. A held
    // left or right button suppresses it, so a drag to the edge opens nothing.
    case WM_MOUSEMOVE:
      CursorMouseMoved();
      // In full screen the window menu waits at the top edge of the screen.
      if (!main_window::windowed_state && platform::high_word(lparam) < 1 && !(wparam & (MK_LBUTTON | MK_RBUTTON)) &&
          (!screen_disguise_active || settings::FullScreenDisguiseType == 1))
        PostMainThreadRequest(WM_COMMAND, IDM_FULL_SCREEN_MENU, 0);
      return false;
    default:
      break;
  }
  return ServeMainThreadRequest(message, wparam, lparam, result);
}

// In full screen a desktop window would open behind the game: the player
// is asked to switch to a window first. False when the answer is No.
bool leave_full_screen_for_desktop()
{
  if (main_window::windowed_state) return true;
  const int answer = MessageBoxW(system_text(111), system_text(236), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
  // Anything but Yes counts as No, which is also the default button.
  if (answer != IDYES) return false;
  main_window::ChangeScreen(0);
  return true;
}

void open_screenshot_folder()
{
  const std::string folder = native_fs::native_path(ScreenshotFolder());
  std::error_code ignored;
  // The error code overload keeps a failure from throwing; the folder is then opened whether or
  // not it had to be created.
  std::filesystem::create_directories(folder, ignored);
  shell_desktop()->open(folder);
}

// A list of what is allowed: a new command is ignored during a disguise until it is added here.
bool works_with_disguise(UINT id)
{
  switch (id) {
    case IDM_BATTLE_TEXT:
    case IDM_EXIT:
    case IDM_SCREENSHOT:
    case IDM_SCREENSHOT_POST:
    case IDM_CAPTURE_JPEG:
    case IDM_CAPTURE_PNG:
    case IDM_SUPPORT_MAIL:
    case IDM_DISGUISE:
    case IDM_DISGUISE_RETURN:
    case IDM_RESTART_SCRIPT:
      return true;
    default:
      return false;
  }
}

// The settings dialog at a page; the keys pressed meanwhile went to it.
void open_settings(int page)
{
  OpenConfig(page);
  shell_input()->sync_state(frame_control.paused != 0);
}

// id is the low word of wparam. The whole wparam comes along because the slot commands read its
// high word.
void command(UINT id, WPARAM wparam)
{
  if (screen_disguise_active && !works_with_disguise(id)) return;
  // The pages have consecutive ids, and the id itself is the page number given to OpenConfig.
  if (id >= IDM_CONFIG_PAGE_FIRST && id <= IDM_CONFIG_PAGE_LAST) {
    open_settings(static_cast<int>(id));
    return;
  }
  switch (id) {
    case IDM_CONFIG:
    case IDM_CONFIG_BY_POINTER:
      // The Enter that chose the item must not reach the dialog: it opens
      // once Enter is up, with the keys that came meanwhile dropped, at its
      // first tab (the command's number names none).
      if (platform::input::async_key_state(vk::RETURN) == 0 && platform::input::async_key_state(vk::RETURN) == 0) {
        SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
        open_settings(static_cast<int>(IDM_CONFIG));
      } else {
        // Enter is still down: the command posts itself again and repeats the test next time, so
        // nothing waits here.
        PostMainThreadRequest(WM_COMMAND, id, 0);
      }
      break;
    case IDM_BATTLE_TEXT:
      settings::BtlTextVisible = settings::BtlTextVisible ? 0 : 1;
      settings::store_unless_default(settings::BtlTextVisible);
      PostMainThreadRequest(WM_SETTINGS_CHANGED, 0, 0);
      break;
    case IDM_EXIT:
      // While this is set, OnActivationChange returns early in full screen, so an activation
      // change during the quit question neither minimizes nor pauses the game. The WM_CLOSE case
      // clears it again.
      quitting = true;
      MainWindowProc(WM_CLOSE, 0, 0);
      break;
    case IDM_TOGGLE_SCREEN:
      // The rectangle has to be saved before the switch changes the window.
      main_window::SaveWindowRect();
      main_window::ToggleScreen();
      break;
    case IDM_CAPTURE_JPEG:
    case IDM_CAPTURE_PNG:
      settings::CaptureFormat = id == IDM_CAPTURE_JPEG ? CAPTURE_JPEG : CAPTURE_PNG;
      settings::store_unless_default(settings::CaptureFormat);
      break;
    case IDM_SCREENSHOT:
    case IDM_SCREENSHOT_POST: {
      shell_sound()->play_effect(u"se005");
      std::u16string name;
      // Both commands save the picture; the dialog follows only a successful save, and only when
      // posting is possible.
      if (SaveScreenshot(name) && id == IDM_SCREENSHOT_POST && screenshot_posting_possible())
        ShowScreenshotPostDialog(name);
      break;
    }
    case IDM_OPEN_SCREENSHOTS:
      if (leave_full_screen_for_desktop()) open_screenshot_folder();
      break;
    case IDM_SUPPORT_MAIL:
      if (leave_full_screen_for_desktop()) SendSupportMail();
      break;
    case IDM_DISGUISE_RETURN:
      // The return command does nothing without a disguise; with one it shares the path of
      // IDM_DISGUISE.
      if (!screen_disguise_active) break;
      [[fallthrough]];
    case IDM_DISGUISE:
      if (CanDisguise()) StartDisguise();
      // Read again after the attempt: the pause is lifted only when no disguise is active now.
      if (!screen_disguise_active) {
        frame_control.paused = 0;
        PostMainThreadRequest(WM_CLOSE_IME, 0, 0);
      }
      shell_input()->sync_state(true);
      break;
    case IDM_VERSION:
      EnableDialogBox(true);
      ShowVersionDialog();
      EnableDialogBox(false);
      shell_input()->sync_state(frame_control.paused != 0);
      break;
    case IDM_FRAME_OVERLAY:
      frame_overlay_visible = !frame_overlay_visible;
      break;
    case IDM_FULL_SCREEN_MENU:
      shell_sound()->play_effect(u"se001");
      OpenFullScreenMenu();
      break;
    // Only the sound is left to do, as the menu has closed by the time its command arrives.
    case IDM_FULL_SCREEN_RETURN:
      shell_sound()->play_effect(u"se002");
      break;
    case IDM_QUICK_LOAD:
      shell_system_menu()->execute_save_load_command(IDM_LOAD_FIRST, 1, -1);
      break;
    case IDM_QUICK_SAVE:
      shell_system_menu()->execute_save_load_command(IDM_SAVE_FIRST, -1, -1);
      break;
    case IDM_RETURN_TO_TITLE:
      shell_system_menu()->request_restart();
      break;
    case IDM_SYSTEM_MENU:
      shell_sound()->play_effect(shell_system_menu()->toggle_system_menu() ? u"se001" : u"se003");
      break;
    case IDM_RESTART_SCRIPT:
      shell_system_menu()->restart_scenario();
      break;
    default:
      // Web pages are tried first; an empty address means the id is no web page, and only then is
      // the slot range tested.
      if (const std::string page = web_page_address(id); !page.empty()) {
        if (leave_full_screen_for_desktop()) shell_desktop()->open(page);
      } else if (id >= IDM_LOAD_FIRST && id <= IDM_SAVE_LAST) {
        // The high word picks the second argument: 0x7F00 gives 1, 0x7F01 gives -1, anything else
        // 0. A slot chosen in the pop-up menu is posted as a bare id and so gives 0.
        const UINT kind = static_cast<UINT>(wparam >> 16) & 0xFFFF;
        shell_system_menu()->execute_save_load_command(id, kind == 0x7F00 ? 1 : (kind == 0x7F01 ? -1 : 0), 0);
      }
      break;
  }
}

void second_level(UINT message, WPARAM wparam, LPARAM)
{
  FrameControl& f = frame_control;
  switch (message) {
    case WM_DESTROY:
      closing = true;
      // The window's drawing context outlives the device, which shut-down
      // releases; until then the window is only hidden.
      if (SDL_Window* w = main_window::window_sdl()) SDL_HideWindow(w);
      quit_was_posted = true;
      break;
    case WM_PAINT:
      // A dialog opened inside a frame (by a script) must not run another.
      if (start_up_complete && !FrameInProgress()) RunFrame(false);
      break;
    case WM_CLOSE:
      // With a disguise its own question decides; No keeps it. Otherwise the
      // window comes back into sight and the system menu asks.
      if (active_disguise) {
        if (active_disguise->ConfirmQuit(nullptr, 0) != 1) PostMainThreadRequest(WM_QUIT_GAME, 0, 0);
      } else {
        if (SDL_Window* w = main_window::window_sdl(); w && main_window::minimized_or_hidden()) {
          SDL_ShowWindow(w);
          SDL_RestoreWindow(w);
        }
        if (!shell_system_menu()->request_quit()) PostMainThreadRequest(WM_QUIT_GAME, 0, 0);
      }
      // Cleared whatever the answer was. If the game is to end, the posted WM_QUIT_GAME sets it
      // again in quit_now.
      quitting = false;
      break;
    case WM_KEYDOWN:
      if (wparam == vk::PAUSE) {
        // Pause also cancels a step that is still pending.
        f.single_step = 0;
        f.paused = f.paused ? 0 : 1;
      } else if (wparam == vk::SPACE && f.paused) {
        // Space works only while paused: it lifts the pause and marks the run as a single step for
        // the frame code.
        f.single_step = 1;
        f.paused = 0;
      } else if (wparam == vk::SNAPSHOT && (SDL_GetModState() & KMOD_SHIFT)) {
        shell_scenario()->write_state_report();
      }
      break;
    case WM_CHAR:
      append_typed(static_cast<char>(wparam));
      break;
    case WM_COMMAND:
      command(static_cast<UINT>(wparam & 0xFFFF), wparam);
      break;
    case WM_ENTERMENULOOP:
      f.paused = 1;
      shell_input()->set_acquire(kAllInputDevices, false);
      break;
    case WM_EXITMENULOOP:
      // A disguise keeps the game paused after the menu closes, and the input devices are
      // synchronized with that result.
      if (!screen_disguise_active) f.paused = 0;
      shell_input()->sync_state(f.paused != 0);
      break;
    default:
      break;
  }
}

}  // namespace

const std::string& typed_characters() { return typed; }
void clear_typed_characters() { typed.clear(); }

// An empty word matches any buffer, and a word longer than the buffer matches none, so 79
// characters is the most that can be recognized.
bool typed_characters_end_with(std::string_view word)
{
  if (typed.size() < word.size()) return false;
  // The comparison starts word.size() characters before the end: for "xxAbc" and "abc" that is
  // index 2. The casts matter because std::tolower is undefined for negative values.
  return std::equal(word.begin(), word.end(), typed.end() - std::ptrdiff_t(word.size()), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}
bool quit_posted() { return quit_was_posted; }

dialog_repainter& window_proc_repaint()
{
  struct paint_through_the_window_proc final : dialog_repainter {
    // Until the start-up completes there is no frame to paint.
    void repaint() override
    {
      if (start_up_complete) MainWindowProc(WM_PAINT, 0, 0);
    }
  };
  // Static, so the reference handed out stays valid after the call.
  static paint_through_the_window_proc repainter;
  return repainter;
}

LRESULT MainWindowProc(UINT message, WPARAM wparam, LPARAM lparam)
{
  // Mind the opposite senses: the disguise and the process return 0 for a message they have
  // finished with, while the input filter and first_level return true. The order matters as well,
  // since a disguise that takes a message hides it from everything below.
  if (active_disguise && active_disguise->OnMessage(message, wparam, lparam) == 0) return 0;
  shell_frame()->window_message(message, wparam, lparam);
  if (shell_input()->filter_message(message, wparam, lparam)) return 1;
  LRESULT result = 0;
  if (first_level(message, wparam, lparam, result)) return result;
  if (CProcess* top = CProcess::Top(); top && top->OnMessage(nullptr, message, wparam, lparam) == 0) return 0;
  second_level(message, wparam, lparam);
  return 0;
}

// The high word stays 0 for an id that fits 16 bits, so slot commands sent this way count as
// neither of the two special kinds.
void window_proc_commands::command(UINT id) { MainWindowProc(WM_COMMAND, id, 0); }
