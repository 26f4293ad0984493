/*
 * Keeps a window of four records over the backlog and moves it, or the selected slot inside it, by
 * wheel, keys, mouse and thumb. Each frame UpdateBacklog folds the input into one command, passes
 * it through the key repeat and hands it to ScrollBacklogOlder or ScrollBacklogNewer, which page,
 * select, open or close. DrawProgress must be called as well, because a closed view stays in
 * existence for its fade-out and is freed there. The slots point into the backlog's own records,
 * so they are filled again whenever the page changes.
 */
#include "script/message/backlog_view.h"

#include <algorithm>
#include <cfloat>

#include "backends/input/di_application.h"
#include "script/message/backlog.h"
#include "script/message/skip_modes.h"
#include "script/scenario_input.h"
#include "script/system_flags.h"

namespace {

constexpr double kGraceSeconds = 0.2;
constexpr double kWheelBlockSeconds = 0.5;
// With x1 at 1280 the entries take the mouse only left of 1114.
constexpr std::int32_t kScrollBarClearance = 166;

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

std::optional<BacklogScrollGeometry> BacklogScrollGeometryOf(const BacklogViewScreen& screen)
{
  return MakeBacklogScrollGeometry(screen.y0, screen.x1, screen.y1, screen.scroll_picture_width,
                                   screen.scroll_picture_height);
}

bool BacklogView::IsBacklogActive() const { return IsBacklogOpen() && !env_->system_menu_shown(); }

void BacklogView::OpenBacklog(bool at_oldest)
{
  // A view still fading out is dropped and opened anew; one already open keeps its page.
  if (exists_) {
    if (open_) return;
    Free();
  }
  if (GetSystemFlag(MsgAutoMode) || GetSystemFlag(MsgSkipMode)) InterruptModesForBacklog();
  env_->leave_hovered_link();
  exists_ = open_ = true;
  backlog_.SetViewOpen(true);
  fade_ = GetSystemFlag(AdvEffectEnable) ? kFadeSeconds : 0;
  const std::int64_t size = static_cast<std::int64_t>(backlog_.records().size());
  // The newest full page: 10 records give page 6, showing records 6 to 9.
  page_ = at_oldest ? 0 : std::max<std::int64_t>(size - kSlots, 0);
  scroll_.EndDrag();
  press_command_ = kNoCommand;
  FillBacklogPage();
  // Read after the fill, because both helpers look at the slots.
  selected_ = at_oldest ? FirstPresent() : LastPresent();
  ScenarioInput().input_grace_time = kGraceSeconds;
  env_->suspend_popups();
  for (int window = 0; window < 2; ++window) {
    window_was_shown_[window] = env_->window_shown(window);
    if (window_was_shown_[window]) env_->hide_window(window);
  }
  indicator_was_shown_ = env_->indicator_shown();
  env_->set_indicator_shown(false);
  env_->update_buttons();
}

// Leaves exists_, the page and the slots alone, so the last picture can fade out before
// DrawProgress frees the view.
void BacklogView::CloseBacklog()
{
  if (!IsBacklogOpen()) return;
  open_ = false;
  backlog_.SetViewOpen(false);
  for (int window = 0; window < 2; ++window)
    if (window_was_shown_[window]) env_->show_window_again(window);
  env_->set_indicator_shown(indicator_was_shown_);
  ScenarioInput().input_grace_time = kGraceSeconds;
  env_->resume_popups();
  fade_ = GetSystemFlag(AdvEffectEnable) ? kFadeSeconds : 0;
  env_->after_close();
  env_->update_buttons();
}

// Unlike CloseBacklog this brings back no window, indicator or pop-up and starts no fade.
void BacklogView::Free()
{
  if (open_) backlog_.SetViewOpen(false);
  exists_ = open_ = false;
  scroll_.EndDrag();
  press_command_ = kNoCommand;
  entries_.fill(nullptr);
  selected_ = -1;
  fade_ = 0;
}

std::int64_t BacklogView::LastPage() const
{
  return std::max<std::int64_t>(static_cast<std::int64_t>(backlog_.records().size()) - kSlots, 0);
}

// Not always slot 0: a backlog of two records fills slots 2 and 3.
int BacklogView::FirstPresent() const
{
  for (int i = 0; i < kSlots; ++i)
    if (entries_[i]) return i;
  return -1;
}

int BacklogView::LastPresent() const
{
  for (int i = kSlots - 1; i >= 0; --i)
    if (entries_[i]) return i;
  return -1;
}

int BacklogView::FillBacklogPage()
{
  const auto& records = backlog_.records();
  int present = 0;
  for (int i = 0; i < kSlots; ++i) {
    const std::size_t at = static_cast<std::size_t>(page_) + i;
    entries_[i] = at < records.size() ? &records[at] : nullptr;
    if (entries_[i]) ++present;
  }
  dirty_ = highlight_dirty_ = true;
  scroll_.Follow(page_, static_cast<std::int64_t>(records.size()), kSlots);
  if (present > 0 && present < kSlots) {
    // Fewer records than slots sit at the bottom: A, B, none, none becomes none, none, A, B.
    std::rotate(entries_.begin(), entries_.begin() + present, entries_.end());
    return kSlots - 1;
  }
  return LastPresent();
}

// Callers may pass an offset beyond either end and read the answer as whether the page moved. The
// selected slot number stays, so it then stands on another record.
bool BacklogView::ScrollBacklogTo(std::int64_t offset)
{
  offset = std::clamp<std::int64_t>(offset, 0, LastPage());
  if (offset == page_) return false;
  page_ = offset;
  FillBacklogPage();
  return true;
}

bool BacklogView::ScrollBacklogOlder(int kind)
{
  if (backlog_.records().empty()) return false;
  if (!IsBacklogOpen()) {
    // A scroll towards older messages is also what opens the view; the answer is still false,
    // since nothing was scrolled.
    if (env_->may_open() && !GetSystemFlag(DisableLog)) OpenBacklog(kind == 3);
    return false;
  }
  env_->stop_page_timers();
  if (kind == 3) {
    ScrollBacklogTo(0);
    selected_ = FirstPresent();
    highlight_dirty_ = true;
    Sound(u"se004");
    return true;
  }
  // Three of the four slots, so one entry stays in sight; from page 2 the step is cut to page 0.
  // At page 0 the call gives false and the selection moves instead.
  if (kind == 2 && ScrollBacklogTo(page_ - 3)) return true;
  if (kind == 1 && page_ > 0) return ScrollBacklogTo(page_ - 1);
  if (selected_ > FirstPresent()) {
    selected_ = std::max(FirstPresent(), selected_ - (kind == 2 ? 3 : 1));
    highlight_dirty_ = true;
    Sound(u"se004");
    return true;
  }
  // Kind 0 pages only once the selection has reached the oldest entry in sight; for the other
  // kinds the page is already 0 here.
  return ScrollBacklogTo(page_ - 1);
}

bool BacklogView::ScrollBacklogNewer(int kind)
{
  if (backlog_.records().empty() || !IsBacklogOpen()) return false;
  env_->stop_page_timers();
  if (kind == 3) {
    const bool paged = ScrollBacklogTo(LastPage());
    const int last = LastPresent();
    if (paged || selected_ != last) {
      selected_ = last;
      highlight_dirty_ = true;
      Sound(u"se004");
      return true;
    }
    // Already on the newest entry, so this falls through the steps below to CloseBacklog.
    kind = 2;
  }
  if (kind == 2 && ScrollBacklogTo(page_ + 3)) return true;
  if (kind == 1 && page_ < LastPage()) return ScrollBacklogTo(page_ + 1);
  if (selected_ < LastPresent()) {
    selected_ = std::min(LastPresent(), selected_ + (kind == 2 ? 3 : 1));
    highlight_dirty_ = true;
    Sound(u"se004");
    return true;
  }
  if (ScrollBacklogTo(page_ + 1)) return true;
  // Past the newest message: back to the game.
  CloseBacklog();
  return true;
}

int BacklogView::SlotUnder(POINT mouse, const BacklogViewScreen& screen) const
{
  const std::int32_t quarter = (screen.y1 - screen.y0) / kSlots;
  if (quarter <= 0 || mouse.x < screen.x0 || mouse.x >= screen.x1 - kScrollBarClearance || mouse.y < screen.y0 ||
      mouse.y >= screen.y1)
    return -1;
  // The rows left over when the height does not divide by four count for the last slot: 722 high
  // gives quarters of 180, and y 721 would be slot 4.
  const int slot = std::min(kSlots - 1, static_cast<int>((mouse.y - screen.y0) / quarter));
  return entries_[slot] ? slot : -1;
}

void BacklogView::DragThumb(const BacklogViewInput& input, const BacklogScrollGeometry& bar)
{
  if (input.left_pressed && Inside(scroll_.ThumbRect(bar), input.mouse)) scroll_.StartDrag(bar, input.mouse.y);
  if (!scroll_.dragging()) return;
  if (!input.left_held) {
    scroll_.EndDrag();
    return;
  }
  // No target means the mouse is too far off; the drag itself goes on and picks up again when it
  // returns.
  const std::optional<std::int64_t> target = scroll_.Drag(bar, input.mouse);
  if (target && *target != page_) ScrollBacklogTo(*target);
}

BacklogView::Command BacklogView::MouseCommandAt(const BacklogScrollGeometry& bar, POINT mouse) const
{
  if (scroll_.up_shown() && Inside(bar.up, mouse)) return kOlder1;
  if (scroll_.down_shown() && Inside(bar.down, mouse)) return kNewer1;
  if (scroll_.dragging() || !Inside(bar.track, mouse)) return kNoCommand;
  // A held track press pages until the thumb reaches the mouse; then this gives another command
  // than the one pressed, and the paging stops.
  const RECT thumb = scroll_.ThumbRect(bar);
  if (mouse.y < thumb.top) return kOlder2;
  if (mouse.y >= thumb.bottom) return kNewer2;
  return kNoCommand;
}

bool BacklogView::HasReplayableVoice(int slot) const
{
  if (!IsBacklogActive() || slot < 0 || slot >= kSlots || !entries_[slot]) return false;
  if (!env_->voice_volume_on()) return false;
  for (const std::u16string& voice : entries_[slot]->voices)
    if (!voice.empty() && env_->voice_has_length(voice.c_str())) return true;
  return false;
}

void BacklogView::Replay()
{
  if (!env_->voice_volume_on() || selected_ < 0 || !entries_[selected_]) return;
  bool started = false;
  for (const std::u16string& voice : entries_[selected_]->voices)
    if (!voice.empty() && env_->replay_voice(voice.c_str())) started = true;
  if (started) env_->voice_replayed();
}

double BacklogView::UpdateBacklog(const BacklogViewInput& input, const BacklogViewScreen& screen, double step,
                                  bool& consumed)
{
  fade_ = std::max(0.0, fade_ - step);
  const bool menu = env_->system_menu_shown();
  const bool waiting = IsBacklogOpen() || (env_->may_open() && !backlog_.records().empty() && !env_->link_active());
  if (!consumed && !menu && waiting) {
    const bool was_active = IsBacklogActive();
    const std::optional<BacklogScrollGeometry> bar = BacklogScrollGeometryOf(screen);
    Command command = kNoCommand;
    bool new_press = false;
    if (was_active && bar) {
      DragThumb(input, *bar);
      const Command at = MouseCommandAt(*bar, input.mouse);
      if (input.left_pressed) {
        press_command_ = at;
        new_press = at != kNoCommand;
      }
      // Moving off what was pressed stops the command.
      if (press_command_ != kNoCommand && at == press_command_) command = press_command_;
      if (!input.left_held) press_command_ = kNoCommand;
    }
    // Later lines win over earlier ones, so close beats the keys, the keys beat the wheel and the
    // wheel beats the mouse.
    if (input.wheel_older) command = kOlder1;
    if (input.wheel_newer) command = kNewer1;
    if (input.up) command = kOlder0;
    if (input.down) command = kNewer0;
    if (input.page_up) command = kOlder2;
    if (input.page_down) command = kNewer2;
    if (input.end) command = kNewer3;
    if (input.home) command = kOlder3;
    if (was_active && input.close) command = kClose;
    if (GetSystemFlag(DisableInput)) command = kNoCommand;
    // Every wheel notch acts at once.
    if (input.wheel_older || input.wheel_newer) repeat_ = KeyRepeatState{};
    const double delay = g_input ? g_input->first_repeat_delay : 0.5;
    const double interval = g_input ? g_input->repeat_interval : 0.04;
    const std::uint16_t fired = KeyRepeat(repeat_, step, command, delay, interval);
    switch (fired) {
      case kOlder0:
        ScrollBacklogOlder(0);
        break;
      case kOlder1:
        ScrollBacklogOlder(1);
        break;
      case kOlder2:
        ScrollBacklogOlder(2);
        break;
      case kOlder3:
        ScrollBacklogOlder(3);
        break;
      case kNewer0:
        ScrollBacklogNewer(0);
        break;
      case kNewer1:
        ScrollBacklogNewer(1);
        break;
      case kNewer2:
        ScrollBacklogNewer(2);
        break;
      case kNewer3:
        ScrollBacklogNewer(3);
        break;
      case kClose:
        CloseBacklog();
        break;
      default:
        break;
    }
    // Scrolling past the newest entry closes the view as well, so the outcome is tested and not
    // the command.
    if (was_active && !IsBacklogOpen()) {
      Sound(u"se002");
      ScenarioInput().wheel_block_time = kWheelBlockSeconds;
      consumed = true;
    } else if ((!was_active && IsBacklogActive()) || (fired != kNoCommand && new_press)) {
      Sound(u"se001");
    }

    if (IsBacklogActive() && !consumed) {
      const int slot = SlotUnder(input.mouse, screen);
      // A resting mouse does not take the selection back from the keys; it must move or click.
      if (slot >= 0 && slot != selected_ && (input.mouse_moved || input.left_pressed)) {
        selected_ = slot;
        highlight_dirty_ = true;
        Sound(u"se004");
      }
      if ((input.left_pressed && slot >= 0) || input.decision) {
        Replay();
        consumed = true;
      } else if (HasReplayableVoice(slot) && env_->cursor_shape() != 0) {
        env_->set_cursor_shape(2);
      }
    }
  }
  // An open view behind the system menu is not active and returns the full step.
  return IsBacklogActive() ? DBL_MIN : step;
}

double BacklogView::DrawProgress()
{
  if (!exists_) return 0;
  // Both directions count fade_ down from 0.2: at 0.05 an opening view is at 0.75, a closing one
  // at 0.25.
  const double faded = fade_ / kFadeSeconds;
  const double progress = open_ ? 1 - faded : faded;
  if (!open_ && progress <= 0) Free();
  return progress;
}

void BacklogView::Sound(const char16_t* name) const { env_->play_sound(name); }
