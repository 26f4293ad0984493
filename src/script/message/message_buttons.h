#pragma once
// The bar of eight buttons on the lower message window: SKIP, AUTO, LOG,
// MENU, SAVE, QSAVE, LOAD, QLOAD. Each is a copy of the frame sprite that
// plays "<BUTTON>_<STATE>" (or "<BUTTON>_DISABLE"); the mouse, the arrow
// keys and the pad use them, and with automatic hiding the bar slides away
// until the mouse comes near.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/service_slot.h"
#include "platform/win_types.h"
#include "script/message/message_fonts.h"

class ISprite;

enum MessageButton : int {
  kSkipButton,
  kAutoButton,
  kLogButton,
  kMenuButton,
  kSaveButton,
  kQuickSaveButton,
  kLoadButton,
  kQuickLoadButton,
  kButtonCount,
  kNoButton = kButtonCount,
};

// 3 is the pressed look kept while the button's mode runs.
enum MessageButtonState : int { kButtonEnable, kButtonOver, kButtonDown, kButtonModeOn };

// Bar sides: 1 top, 2 bottom, -2 left, -1 right, 0 none.
enum ButtonBarSide : int { kBarNone = 0, kBarTop = 1, kBarBottom = 2, kBarLeft = -2, kBarRight = -1 };

// What the enabled rule reads besides the system flags.
struct ButtonConditions {
  bool scenario_on_top = false;
  bool system_menu_shown = false;
  bool save_load_menu_open = false;
  bool can_open_system_menu = false;
  bool quick_save_exists = false;
  bool save_point_passed = false;
  bool backlog_open = false;
  bool backlog_empty = true;
  bool popup_blocks = false;
};
bool IsMessageButtonEnabled(int index, const ButtonConditions& conditions);
std::string ButtonAnimationName(int index, int state, bool enabled);

// The game around the bar. The game installs the scenario's; tests their
// own. Without one (the null environment) the game has no window, link,
// dialog or menu to show, the cursor shape is 1, and each action does
// nothing.
class ButtonEnvironment {
 public:
  virtual ~ButtonEnvironment() = default;
  virtual ButtonConditions conditions() = 0;
  virtual bool window_ready() = 0;
  virtual bool links_shown() = 0;
  virtual bool dialog_shown() = 0;  // a system menu or a dialog
  virtual void play_sound(const char16_t*) = 0;
  virtual std::int32_t cursor_shape() = 0;
  virtual void set_cursor_shape(std::int32_t) = 0;
  // Puts the cursor at the point and sets inside to whether it lies in the
  // client area.
  virtual void put_cursor(POINT, bool&) = 0;
  virtual void glide_cursor(POINT) = 0;
  virtual void cancel_glide() = 0;
  virtual void toggle_skip() = 0;
  virtual void toggle_auto() = 0;
  virtual void open_backlog() = 0;
  virtual void close_backlog() = 0;
  virtual bool open_system_menu() = 0;
  virtual bool close_system_menu_pages() = 0;
  virtual void open_save_menu() = 0;
  virtual void open_load_menu() = 0;
  virtual void run_window_command(std::uint32_t) = 0;
};

class NullButtonEnvironment : public ButtonEnvironment {
 public:
  ButtonConditions conditions() override { return {}; }
  bool window_ready() override { return false; }
  bool links_shown() override { return false; }
  bool dialog_shown() override { return false; }
  void play_sound(const char16_t*) override {}
  std::int32_t cursor_shape() override { return 1; }
  void set_cursor_shape(std::int32_t) override {}
  void put_cursor(POINT, bool&) override {}
  void glide_cursor(POINT) override {}
  void cancel_glide() override {}
  void toggle_skip() override {}
  void toggle_auto() override {}
  void open_backlog() override {}
  void close_backlog() override {}
  bool open_system_menu() override { return false; }
  bool close_system_menu_pages() override { return false; }
  void open_save_menu() override {}
  void open_load_menu() override {}
  void run_window_command(std::uint32_t) override {}
};

// The keys and buttons of this frame that the bar reads.
struct ButtonInput {
  bool left_pressed = false;  // the left mouse button went down this frame
  bool left_held = false;
  bool left_key = false;  // Left arrow or numeric-pad 4 held, or the stick left
  bool right_key = false;
  bool decision = false;  // newly pressed, keys or pad
  bool cancel = false;
  bool page_wait = false;  // the message waits for a click
};

struct ButtonScreen {
  std::int32_t width = 0, height = 0;  // client area
  double scale = 1.0;                  // S
  std::int32_t y1 = 0;                 // bottom of the visual rectangle
  std::int32_t split_line = 0;         // of the lower window
  POINT origin{};                      // point 0 of the lower window
};

class MessageButtons {
 public:
  explicit MessageButtons(const service_slot<ButtonEnvironment>& environment) : env_(environment) {}
  ~MessageButtons();
  MessageButtons(const MessageButtons&) = delete;
  MessageButtons& operator=(const MessageButtons&) = delete;

  // Copies of the frame sprite, one per button; null drops them.
  void Make(const ISprite* frame, const ButtonScreen& screen);
  void SetScreen(const ButtonScreen& screen) { screen_ = screen; }

  void ApplyButtonAnimation(int index);
  bool SetMessageButtonState(int index, int state);
  bool GetMessageButtonRect(int index, bool keep, RECT* out);
  RECT GetButtonBarRect();
  int GetButtonBarSide();
  void UpdateMessageButtons();
  int HitTestMessageButtons(POINT point, bool force, bool any);
  bool DoMessageButton(int index, bool activate, POINT cursor);
  void PositionMessageButtons();
  void UpdateButtonBar(POINT mouse, double step, bool auto_hide);
  void HandleButtonInput(POINT mouse, const ButtonInput& input, double step, bool& consumed, bool& inside);
  std::optional<POINT> MoveCursorToButton(POINT point);
  bool JumpCursorToButton(POINT point, bool& inside);
  // Each sprite, drawn in index order.
  void Draw(double alpha);

  int state(int index) const { return state_[index]; }
  bool enabled(int index) const { return enabled_[index] != 0; }
  double progress() const { return progress_; }
  // The bar starts shown, or hidden when it hides by itself.
  void ResetSlide(bool auto_hide) { progress_ = auto_hide ? 0.0 : 1.0; }
  int pressed() const { return pressed_; }
  ISprite* sprite(int index) const { return sprites_[index]; }
  // The cached rectangle, which tests may set instead of drawing.
  RECT& cached_rect(int index) { return rects_[index]; }

 private:
  bool Ready() const;
  std::int32_t CursorShape() const;
  void SetShape(std::int32_t shape);
  void Sound(const char16_t* name) const;
  void MoveCursor(POINT target, bool at_once, bool& inside);
  std::optional<POINT> Centre(int index);
  int Neighbour(int from, bool towards_start);
  void Navigate(POINT mouse, const ButtonInput& input, double step, bool& consumed, bool& inside);

  const service_slot<ButtonEnvironment>& env_;
  ButtonScreen screen_;
  std::array<ISprite*, kButtonCount> sprites_{};
  std::array<int, kButtonCount> state_{};
  std::array<std::uint8_t, kButtonCount> enabled_{};
  std::array<RECT, kButtonCount> rects_{};
  RECT bar_{};
  int side_ = kBarNone;
  RECT zone_{};
  double progress_ = 1.0;
  int pressed_ = kNoButton;
  KeyRepeatState repeat_;
};
