#pragma once
// The screen disguise (F1): the game turns into a black screen, a fake
// notepad holding a real memo, or an icon in the notification area; all
// sound is silenced and everything comes back on request. While one is
// active the window procedure hands it every message first and the frame
// asks it whether to present.
#include "platform/win_types.h"
#include "shell/disguise_menus.h"
#include "shell/shell_services.h"
#include "shell/window_icon.h"

#include <cstdint>
#include <string>

// The tray's callback message and its mouse events.
constexpr UINT WM_TRAY_NOTIFY = 1035;
constexpr LPARAM TRAY_LEFT_UP = 514, TRAY_RIGHT_UP = 517;

class _TDISGUISE {
 public:
  virtual ~_TDISGUISE() = default;
};

class TDISGUISE : public _TDISGUISE {
 public:
  // Silences the sound and the music, shows the title (when given) in the
  // window's caption and lends the window the icon (102 for 0). The
  // destructor undoes it in reverse order.
  TDISGUISE(const char16_t* title, int icon);
  ~TDISGUISE() override;
  TDISGUISE(const TDISGUISE&) = delete;
  TDISGUISE& operator=(const TDISGUISE&) = delete;

  virtual bool CanConfirm();
  // Deletes the active disguise and clears it.
  virtual bool End();
  // The questions "restore?" (text 136) and "quit?" (text 137); 1 when the
  // answer is No, 0 otherwise (or without a question).
  virtual int ConfirmRestore(const char16_t* caption, int icon);
  virtual int ConfirmQuit(const char16_t* caption, int icon);
  virtual int FilterShowCommand(int command);
  // Clears the back buffer to opaque black; true: the frame is presented.
  virtual bool Draw();
  // 0 when it consumed the message.
  virtual int OnMessage(UINT message, WPARAM wparam, LPARAM lparam);

 protected:
  int ask(int text, const char16_t* caption, int icon);

  int32_t saved_sound_volume_ = 0;
  int32_t saved_music_cap_ = 10000;
  const char16_t* title_ = nullptr;
  std::u16string saved_window_title_;
  bool title_replaced_ = false;
  int saved_icon_ = 0;
};

class TDISGUISE_BLACK : public TDISGUISE {
 public:
  TDISGUISE_BLACK() : TDISGUISE(u"", kDisguiseIcon) {}
};

// The game hidden to the notification area.
class TDISGUISE_HIDE : public TDISGUISE {
 public:
  TDISGUISE_HIDE();
  // Removes the tray icon and shows the main window again.
  ~TDISGUISE_HIDE() override;
  // Hides the main window and adds the tray icon; false when the icon could
  // not be added.
  bool Show();
  bool CanConfirm() override;
  int FilterShowCommand(int command) override;
  int OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  bool tray_ok_ = false;
  int32_t busy_ = 0;
  bool icon_added_ = false;
  bool restore_window_ = true;
  bool full_screen_ = false;
};

// The fake notepad: a modal window whose text is the memo.
class TDISGUISE_NOTEPAD_FULLSCREEN : public TDISGUISE, public notepad_page {
 public:
  TDISGUISE_NOTEPAD_FULLSCREEN();
  int ConfirmRestore(const char16_t* caption, int icon) override;
  int ConfirmQuit(const char16_t* caption, int icon) override;
  int OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  std::u16string title() override;
  icon_picture icon() override;
  std::vector<popup_menu_entry> menu_bar() override { return notepad_menu_bar(); }
  bool covers_screen() override { return covering_; }
  std::u16string opened(dialog_control& edit) override;
  int command(int id) override;
  void closed(const std::u16string& text) override;

 protected:
  explicit TDISGUISE_NOTEPAD_FULLSCREEN(bool covering);

 private:
  bool covering_ = true;
};

class TDISGUISE_NOTEPAD_WINDOW : public TDISGUISE_NOTEPAD_FULLSCREEN {
 public:
  TDISGUISE_NOTEPAD_WINDOW() : TDISGUISE_NOTEPAD_FULLSCREEN(false) {}
};

// The disguise shown now, or null; set together with the shell's
// `screen_disguise_active`.
inline TDISGUISE* active_disguise = nullptr;
// The disguise being built, until its start has finished.
inline TDISGUISE* constructing_disguise = nullptr;

// The command: ends the active disguise after the restore question, or
// starts the kind the current screen mode's setting names. True when a
// disguise was started or ended.
bool StartDisguise();
// A disguise is active, or the current mode's kind is not 0.
bool CanDisguise();

// The memo of the fake notepad, "memo.txt" in the user folder: UTF-16LE with
// a byte-order mark and CR LF line ends. The last saved text is kept, so a
// memo that could not be written shows again.
std::u16string LoadMemo();
bool SaveMemo(const std::u16string& text);
// Forgets the kept text (a new run).
void ForgetMemo();
// At the end of the run: one more write of a memo whose last write failed.
void WriteUnsavedMemo();
