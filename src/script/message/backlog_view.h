#pragma once
// The backlog view: four entries of the backlog at a time over a dark
// shade, paged with the wheel, the keys, the pad and the mouse, with the
// voices of an entry played again on a decision. While it is open the
// message windows, the click-wait cursor and any pop-up are hidden and
// nothing is recorded; the scenario's timers stand still behind it.
#include <array>
#include <cstdint>
#include <optional>

#include "foundation/service_slot.h"
#include "platform/win_types.h"
#include "script/message/backlog_scroll_bar.h"
#include "script/message/message_fonts.h"

class MessageBacklog;
struct MessageRecord;

// The game around the view. The game installs the scenario's; tests their
// own. Without one (the null environment) no menu, window, link or
// indicator is shown, the view may not open from the scenario, no voice is
// heard, the cursor shape is 0 and each step does nothing.
class BacklogViewEnvironment {
 public:
  virtual ~BacklogViewEnvironment() = default;
  virtual void play_sound(const char16_t*) = 0;
  virtual bool system_menu_shown() = 0;
  // Opening from the scenario: the message waits for a click in a shown
  // window, the scenario is on top, no menu or dialog, input enabled.
  virtual bool may_open() = 0;
  virtual bool link_active() = 0;
  virtual void leave_hovered_link() = 0;
  virtual void stop_page_timers() = 0;
  virtual void update_buttons() = 0;
  // Pop-ups are hidden while the view is open and come back after.
  virtual void suspend_popups() = 0;
  virtual void resume_popups() = 0;
  // The message windows (0 lower, 1 upper) and the click-wait cursor.
  virtual bool window_shown(int) = 0;
  virtual void hide_window(int) = 0;
  virtual void show_window_again(int) = 0;
  virtual bool indicator_shown() = 0;
  virtual void set_indicator_shown(bool) = 0;
  virtual void after_close() = 0;  // fonts dropped, link hover and input refreshed
  // Voices: the player's voice volume is above 0; an entry's voice has a
  // length; a voice started again.
  virtual bool voice_volume_on() = 0;
  virtual bool voice_has_length(const char16_t*) = 0;
  virtual bool replay_voice(const char16_t*) = 0;
  virtual void voice_replayed() = 0;
  virtual std::int32_t cursor_shape() = 0;
  virtual void set_cursor_shape(std::int32_t) = 0;
};

class NullBacklogViewEnvironment : public BacklogViewEnvironment {
 public:
  void play_sound(const char16_t*) override {}
  bool system_menu_shown() override { return false; }
  bool may_open() override { return false; }
  bool link_active() override { return false; }
  void leave_hovered_link() override {}
  void stop_page_timers() override {}
  void update_buttons() override {}
  void suspend_popups() override {}
  void resume_popups() override {}
  bool window_shown(int) override { return false; }
  void hide_window(int) override {}
  void show_window_again(int) override {}
  bool indicator_shown() override { return false; }
  void set_indicator_shown(bool) override {}
  void after_close() override {}
  bool voice_volume_on() override { return false; }
  bool voice_has_length(const char16_t*) override { return false; }
  bool replay_voice(const char16_t*) override { return false; }
  void voice_replayed() override {}
  std::int32_t cursor_shape() override { return 0; }
  void set_cursor_shape(std::int32_t) override {}
};

// This frame's input, as the view reads it.
struct BacklogViewInput {
  POINT mouse{};
  bool mouse_moved = false;
  bool left_pressed = false;  // went down this frame
  bool left_held = false;
  bool wheel_older = false, wheel_newer = false;  // a notch passed the threshold
  bool up = false, down = false;                  // held: arrows, numeric pad, stick
  bool page_up = false, page_down = false;        // held: keys, shoulder buttons
  bool home = false, end = false;
  bool close = false;     // Escape, Backspace, cancel key or pad cancel, newly
  bool decision = false;  // Enter, decision key or pad 0 / 3, newly
};

struct BacklogViewScreen {
  std::int32_t x0 = 0, y0 = 0, x1 = 1280, y1 = 720;
  // The scroll bar's picture; without one there is no scroll bar.
  std::int32_t scroll_picture_width = 0, scroll_picture_height = 0;
};
std::optional<BacklogScrollGeometry> BacklogScrollGeometryOf(const BacklogViewScreen& screen);

class BacklogView {
 public:
  static constexpr int kSlots = 4;
  static constexpr double kFadeSeconds = 0.2;

  BacklogView(MessageBacklog& backlog, const service_slot<BacklogViewEnvironment>& environment)
      : backlog_(backlog), env_(environment)
  {
  }

  bool IsBacklogOpen() const { return exists_ && open_; }
  bool IsBacklogActive() const;
  bool exists() const { return exists_; }
  void OpenBacklog(bool at_oldest);
  void CloseBacklog();
  // Kinds: 0 step with the selection first, 1 step with the page first,
  // 2 a page, 3 to the end.
  bool ScrollBacklogOlder(int kind);
  bool ScrollBacklogNewer(int kind);
  bool ScrollBacklogTo(std::int64_t offset);
  int FillBacklogPage();
  // The input step of a frame; gives the frame time the rest of the
  // scenario uses (the smallest positive double while the view is open).
  double UpdateBacklog(const BacklogViewInput& input, const BacklogViewScreen& screen, double step, bool& consumed);
  bool HasReplayableVoice(int slot) const;
  // The drawing's part of the life: the fade's progress now (0 hidden,
  // 1 shown); a closed view is freed once it has faded out.
  double DrawProgress();
  // The scenario reset: the view is gone at once.
  void Free();

  std::int64_t page() const { return page_; }
  int selected() const { return selected_; }
  const MessageRecord* entry(int slot) const { return entries_[slot]; }
  double fade_time() const { return fade_; }
  bool dirty() const { return dirty_; }
  void MarkDrawn() { dirty_ = highlight_dirty_ = false; }
  bool CanPageOlder() const { return page_ > 0; }
  bool CanPageNewer() const { return page_ < LastPage(); }
  const BacklogScrollBar& scroll_bar() const { return scroll_; }

 private:
  enum Command : std::uint16_t {
    kNoCommand,
    kOlder0,
    kOlder1,
    kOlder2,
    kOlder3,
    kNewer0,
    kNewer1,
    kNewer2,
    kNewer3,
    kClose
  };

  std::int64_t LastPage() const;
  int FirstPresent() const;
  int LastPresent() const;
  void Sound(const char16_t* name) const;
  int SlotUnder(POINT mouse, const BacklogViewScreen& screen) const;
  // The thumb dragged along the track pages to where it points.
  void DragThumb(const BacklogViewInput& input, const BacklogScrollGeometry& bar);
  // Held on a button: a step; pressed in the track beside the thumb: a page.
  Command MouseCommandAt(const BacklogScrollGeometry& bar, POINT mouse) const;
  void Replay();

  MessageBacklog& backlog_;
  const service_slot<BacklogViewEnvironment>& env_;
  bool exists_ = false;
  bool open_ = false;
  std::int64_t page_ = 0;
  std::array<const MessageRecord*, kSlots> entries_{};
  int selected_ = -1;
  double fade_ = 0;
  bool dirty_ = false;
  bool highlight_dirty_ = false;
  std::array<bool, 2> window_was_shown_{};
  bool indicator_was_shown_ = false;
  KeyRepeatState repeat_;
  BacklogScrollBar scroll_;
  Command press_command_ = kNoCommand;  // what the held mouse press asks for
};
