/*
 * Starts and ends the disguises that take the place of the visible game, and keeps the fake
 * notepad's memo. StartDisguise is a toggle: it ends the active disguise once the player agrees,
 * or builds the kind set for the current screen mode. The base constructor saves the sound,
 * caption and icon state and the destructor puts it back, so deleting the object is what brings
 * the game back. The black and tray kinds live on in `active_disguise` between calls, while the
 * notepad lives only as long as run_notepad. The memo's state is shared by the whole file and
 * outlives each notepad.
 */
#include "shell/screen_disguise.h"

#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/product_info.h"
#include "foundation/resource_paths.h"
#include "foundation/text_file.h"
#include "foundation/text_utils.h"
#include "foundation/utf_text.h"
#include "platform/code_page.h"
#include "platform/message_box.h"
#include "platform/window_messages.h"
#include "shell/dialog_font.h"
#include "shell/font_sets.h"
#include "shell/local_text.h"
#include "shell/main_thread_requests.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/music_volume_limit.h"
#include "shell/settings.h"
#include "shell/window_flags.h"

#include <SDL.h>

#include <optional>

namespace {

// Changes the pointer and the flag only: whoever clears them must still hold the old object and
// delete it.
void set_active(TDISGUISE* disguise)
{
  active_disguise = disguise;
  screen_disguise_active = disguise != nullptr;
}

void show_main_window(bool show)
{
  if (SDL_Window* w = main_window::window_sdl()) show ? SDL_ShowWindow(w) : SDL_HideWindow(w);
}

bool main_window_hidden()
{
  SDL_Window* w = main_window::window_sdl();
  return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN) != 0;
}

// The kind of disguise the current screen mode's setting names.
int32_t disguise_type()
{
  return main_window::windowed_state ? settings::WindowDisguiseType : settings::FullScreenDisguiseType;
}

// The text last saved, with its byte-order mark. No value means nothing was saved since the start
// or since ForgetMemo; a saved empty memo is a value holding just the mark.
std::optional<std::u16string> memo_cache;
// Set while the last write of the memo failed.
bool memo_unsaved = false;
// The notepad's text box holds the memo: it is saved only then.
bool memo_loaded = false;
DialogFont notepad_font;

const char16_t* memo_path() { return make_user_file_path(user_file_kinds, 0, u"memo.txt"); }

}  // namespace

// ---- the base ---------------------------------------------------------------

TDISGUISE::TDISGUISE(const char16_t* title, int icon) : title_(title)
{
  // Stays set until StartDisguise has finished the start or the destructor runs.
  constructing_disguise = this;
  sound_service& sound = *shell_sound();
  saved_sound_volume_ = sound.master_volume();
  sound.set_master_volume(-10000);
  // The exchange hands back the old limit while setting 0. The refresh has to follow it, since it
  // is the limit just set that should apply.
  saved_music_cap_ = music_volume_limit.exchange(0);
  sound.refresh_music_volume();
  sound.pause_music(true);
  // Null leaves the caption alone, while an empty title, as the black screen passes, blanks it.
  // Only the pointer is kept in `title_`, so the characters must outlive the disguise.
  if (title_) {
    if (SDL_Window* w = main_window::window_sdl()) {
      saved_window_title_ = utf8_to_u16(SDL_GetWindowTitle(w));
      SDL_SetWindowTitle(w, u16_to_utf8(title_).c_str());
      title_replaced_ = true;
    }
  }
  saved_icon_ = set_window_icon(icon != 0 ? icon : kDisguiseIcon);
}

TDISGUISE::~TDISGUISE()
{
  sound_service& sound = *shell_sound();
  music_volume_limit = saved_music_cap_;
  sound.refresh_music_volume();
  sound.set_master_volume(saved_sound_volume_);
  sound.pause_music(false);
  set_window_icon(saved_icon_);
  // True only if a window existed when the title was set; otherwise there is no saved caption to
  // put back.
  if (title_replaced_) {
    if (SDL_Window* w = main_window::window_sdl()) SDL_SetWindowTitle(w, u16_to_utf8(saved_window_title_).c_str());
  }
  if (constructing_disguise == this) constructing_disguise = nullptr;
}

bool TDISGUISE::CanConfirm() { return true; }

bool TDISGUISE::End()
{
  TDISGUISE* disguise = active_disguise;
  // The pointer is cleared before the delete, so nothing finds a half-destroyed disguise through
  // it. When called on the active disguise this destroys the object itself: no member may be used
  // afterwards.
  set_active(nullptr);
  delete disguise;
  return true;
}

// Gives 1 only for a No. A disguise that cannot ask returns 0, which callers take as agreement.
// Without a caption the disguise's own title heads the box, and the product title when that is
// null or empty, as for the black screen.
int TDISGUISE::ask(int text, const char16_t* caption, int icon)
{
  if (!CanConfirm()) return 0;
  const question_dialog_layout question = disguise_question(text,
                                                            caption               ? caption
                                                            : (title_ && *title_) ? title_
                                                                                  : GetProductTitle(),
                                                            icon != 0 ? icon : kDisguiseIcon);
  desktop_service& desktop = *shell_desktop();
  EnableDialogBox(true);
  int answer = desktop.ask_question(question);
  // Without its own dialog the desktop's Yes/No box asks the same.
  if (answer == 0) answer = desktop.ask_yes_no(question.question, question.title);
  EnableDialogBox(false);
  return answer == IDNO ? 1 : 0;
}

int TDISGUISE::ConfirmRestore(const char16_t* caption, int icon) { return ask(136, caption, icon); }

int TDISGUISE::ConfirmQuit(const char16_t* caption, int icon) { return ask(137, caption, icon); }

int TDISGUISE::FilterShowCommand(int command) { return command; }

bool TDISGUISE::Draw()
{
  shell_device()->clear_to_black();
  return true;
}

int TDISGUISE::OnMessage(UINT, WPARAM, LPARAM) { return 1; }

// ---- hidden to the notification area ------------------------------------------

TDISGUISE_HIDE::TDISGUISE_HIDE() : TDISGUISE(nullptr, kDisguiseIcon), full_screen_(!main_window::windowed_state) {}

TDISGUISE_HIDE::~TDISGUISE_HIDE()
{
  if (icon_added_) shell_desktop()->remove_tray_icon();
  // Also runs after a failed Show, so the window is visible again before the black screen takes
  // over.
  show_main_window(true);
}

bool TDISGUISE_HIDE::Show()
{
  show_main_window(false);
  std::u16string tip = GetProductTitle();
  // The tip field of a Windows tray icon holds 128 units, one of them the terminator.
  if (tip.size() > 127) tip.resize(127);
  tray_ok_ = icon_added_ = shell_desktop()->add_tray_icon(tip, load_icon_picture(kDisguiseIcon));
  return tray_ok_;
}

// While a full-screen game is hidden no question is asked, and both confirmations count as agreed.
// In windowed mode the player is asked.
bool TDISGUISE_HIDE::CanConfirm() { return !(restore_window_ && full_screen_); }

// 0 is SW_HIDE: whatever show command comes in is answered with hiding.
int TDISGUISE_HIDE::FilterShowCommand(int) { return 0; }

int TDISGUISE_HIDE::OnMessage(UINT message, WPARAM, LPARAM lparam)
{
  // The menu and the question below can let further tray messages in; the counter turns those away
  // until the first one is done.
  if (message != WM_TRAY_NOTIFY || busy_ != 0) return 1;
  ++busy_;
  if (lparam == TRAY_LEFT_UP) {
    // Lowered before the command, not after it: the command can end the disguise and delete this
    // object, so no member may be touched once it has been called. The restore choice of the menu
    // keeps the same order.
    --busy_;
    shell_window_commands()->command(IDM_DISGUISE);
    return 0;
  }
  if (lparam == TRAY_RIGHT_UP) {
    const int chosen = shell_desktop()->show_tray_menu(tray_menu_items());
    if (chosen == IDM_TRAY_RESTORE) {
      --busy_;
      shell_window_commands()->command(IDM_DISGUISE);
      return 0;
    }
    if (chosen == IDM_TRAY_QUIT) {
      // With the window hidden the question is asked here and the quit request follows directly.
      // With the window showing, an ordinary close request is posted instead.
      if (main_window_hidden()) {
        if (ConfirmQuit(nullptr, 0) == 0) {
          restore_window_ = false;
          PostMainThreadRequest(WM_QUIT_GAME, 0, 0);
          if (icon_added_) shell_desktop()->remove_tray_icon();
          // Keeps the destructor from removing the icon a second time.
          icon_added_ = false;
        }
      } else {
        PostMainThreadRequest(WM_CLOSE, 0, 0);
        if (icon_added_) shell_desktop()->remove_tray_icon();
        icon_added_ = false;
      }
    }
  }
  --busy_;
  return 1;
}

// ---- the fake notepad -----------------------------------------------------------

TDISGUISE_NOTEPAD_FULLSCREEN::TDISGUISE_NOTEPAD_FULLSCREEN() : TDISGUISE_NOTEPAD_FULLSCREEN(true) {}

TDISGUISE_NOTEPAD_FULLSCREEN::TDISGUISE_NOTEPAD_FULLSCREEN(bool covering)
    : TDISGUISE(system_text(138), kNotepadIcon), covering_(covering)
{
  // Until opened has loaded the memo, closed must not save: it would replace the memo with a text
  // that never held it.
  memo_loaded = false;
}

int TDISGUISE_NOTEPAD_FULLSCREEN::ConfirmRestore(const char16_t* caption, int icon)
{
  // The icon is filled in here because ask would put the general disguise icon in place of 0.
  return ask(136, caption, icon == 0 ? kNotepadIcon : icon);
}

int TDISGUISE_NOTEPAD_FULLSCREEN::ConfirmQuit(const char16_t* caption, int icon)
{
  return ask(137, caption, icon == 0 ? kNotepadIcon : icon);
}

int TDISGUISE_NOTEPAD_FULLSCREEN::OnMessage(UINT message, WPARAM wparam, LPARAM)
{
  // The low word of WPARAM tells activation from deactivation, the high word only the minimized
  // state, hence the mask. Activation is consumed; deactivation passes on.
  if (message == WM_ACTIVATE && (wparam & 0xFFFF) != 0) return 0;
  if (message == WM_ACTIVATEAPP && wparam != 0) return 0;
  return 1;
}

std::u16string TDISGUISE_NOTEPAD_FULLSCREEN::title() { return system_text(138); }

icon_picture TDISGUISE_NOTEPAD_FULLSCREEN::icon() { return load_icon_picture(kNotepadIcon); }

std::u16string TDISGUISE_NOTEPAD_FULLSCREEN::opened(dialog_control& edit)
{
  notepad_font.Set(edit, GetInterfaceFontInfo()->block[0], 14);
  if (!covering_) show_main_window(false);
  return LoadMemo();
}

// Gives 1 when the player agreed and 0 otherwise. The disguise is not deleted here: run_notepad
// does that once the desktop's call has returned.
int TDISGUISE_NOTEPAD_FULLSCREEN::command(int id)
{
  switch (id) {
    case IDM_DISGUISE:
    case IDM_DISGUISE_RETURN:
      return ConfirmRestore(system_text(139), kNotepadIcon) == 0 ? 1 : 0;
    case IDCANCEL:
    case IDM_EXIT:
    case WM_CLOSE:
      if (ConfirmQuit(system_text(139), kNotepadIcon) != 0) return 0;
      PostMainThreadRequest(WM_QUIT_GAME, 0, 0);
      return 1;
    default:
      return 0;
  }
}

void TDISGUISE_NOTEPAD_FULLSCREEN::closed(const std::u16string& text)
{
  if (memo_loaded) SaveMemo(text);
  notepad_font.Release();
  if (!covering_) show_main_window(true);
}

// ---- starting and ending ------------------------------------------------------

namespace {

bool run_notepad()
{
  if (active_disguise) return true;
  TDISGUISE_NOTEPAD_FULLSCREEN* notepad =
      main_window::windowed_state ? new TDISGUISE_NOTEPAD_WINDOW : new TDISGUISE_NOTEPAD_FULLSCREEN;
  set_active(notepad);
  EnableDialogBox(true);
  shell_desktop()->run_notepad(*notepad);
  EnableDialogBox(false);
  // Read again instead of using `notepad`: if End ran in the meantime the object is gone and this
  // is null, which delete accepts. Deleting `notepad` would then free it twice.
  TDISGUISE* done = active_disguise;
  set_active(nullptr);
  delete done;
  if (SDL_Window* w = main_window::window_sdl()) SDL_RaiseWindow(w);
  return true;
}

}  // namespace

bool StartDisguise()
{
  if (active_disguise) {
    // Nonzero is a No: the disguise stays and the command reports that nothing changed.
    if (active_disguise->ConfirmRestore(nullptr, 0) != 0) return false;
    return active_disguise->End();
  }
  const int32_t type = disguise_type();
  if (type == 0) return false;
  if (type == 2) return run_notepad();
  if (type == 3) {
    auto* hide = new TDISGUISE_HIDE;
    if (hide->Show()) {
      set_active(hide);
      constructing_disguise = nullptr;
      return true;
    }
    // Has to go before the black screen is built. Its destructor brings the real volumes back;
    // otherwise the black screen would save the silenced ones and restore silence at its end.
    delete hide;
  }
  // Reached for every kind other than 0, 2 and 3, and for kind 3 when the tray icon could not be
  // added.
  set_active(new TDISGUISE_BLACK);
  constructing_disguise = nullptr;
  return true;
}

// An active disguise counts even if the setting has become 0 since, so that it can still be ended.
bool CanDisguise() { return screen_disguise_active || disguise_type() != 0; }

// ---- the memo -------------------------------------------------------------------

std::u16string LoadMemo()
{
  memo_loaded = true;
  if (memo_cache) {
    const std::u16string& kept = *memo_cache;
    // The mark belongs to the file, not to the text box, so it is taken off here and SaveMemo adds
    // it again.
    return !kept.empty() && kept[0] == u'\uFEFF' ? kept.substr(1) : kept;
  }
  const std::u16string text = load_text_file(memo_path(), CP_UTF8, nullptr);
  return normalize_line_ends(text.c_str(), int32_t(text.size()));
}

bool SaveMemo(const std::u16string& text)
{
  // Kept before the write, so a failed write loses nothing. "a", line feed, "b" becomes the mark,
  // "a", CR, LF, "b": 5 units, 10 bytes.
  memo_cache = u"\uFEFF" + normalize_line_ends(text.c_str(), int32_t(text.size()));
  memo_unsaved = !SaveFile(memo_path(), memo_cache->data(), memo_cache->size() * sizeof(char16_t), true);
  if (!memo_unsaved) return true;
  debug_log("Error: TDISGUISE_NOTEPAD: %s", "The memo cannot be written.");
  return false;
}

void WriteUnsavedMemo()
{
  if (!memo_unsaved || !memo_cache) return;
  memo_unsaved = !SaveFile(memo_path(), memo_cache->data(), memo_cache->size() * sizeof(char16_t), true);
}

// Drops an unwritten memo as well: WriteUnsavedMemo does nothing after this, so it has to be
// called first if the text is to be kept.
void ForgetMemo()
{
  memo_cache.reset();
  memo_unsaved = false;
  memo_loaded = false;
}
