/*
 * Decides which buttons can be used, measures their sprites and turns mouse, key and pad input
 * into calls on the environment. Make copies the sprites and marks the rectangles as unknown; they
 * are then measured on demand and cached, and the bar's side, the zone that slides it in and the
 * cursor targets derive from them. HandleButtonInput runs key navigation first and the mouse's
 * press and release after it, and both paths end in DoMessageButton. A button's look combines its
 * state with its enabled flag, so a change of either goes through ApplyButtonAnimation.
 */
#include "script/message/message_buttons.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "backends/input/di_application.h"
#include "script/sprite/sprite.h"
#include "script/system_flags.h"
#include "shell/settings.h"

namespace {

// Indexed by MessageButton, so the order must match that enum.
constexpr const char* kButtonNames[kButtonCount] = {"SKIP", "AUTO", "LOG", "MENU", "SAVE", "QSAVE", "LOAD", "QLOAD"};
// Indexed by MessageButtonState; kButtonModeOn shares the DOWN animation with kButtonDown.
constexpr const char* kStateNames[] = {"ENABLE", "OVER", "DOWN", "DOWN"};
constexpr std::uint32_t kButtonPlayFlags = ISprite::FLAG_PLAYING;
constexpr double kSlideSeconds = 0.2;
// From fully hidden the bar takes 0.9 * 0.2 = 0.18 seconds of sliding before it reacts to hits.
constexpr double kClickableProgress = 0.9;
constexpr std::uint32_t kQuickSaveCommand = 40400, kQuickLoadCommand = 40200;
// A left of INT_MAX means "not measured yet". The rectangle also counts as empty, since its right
// is less than its left.
constexpr RECT kUncomputed{INT_MAX, 0, 0, 0};

enum Command : std::uint16_t { kNone, kLeft, kRight, kDecision, kCancel };

bool Flag(SystemFlag flag) { return GetSystemFlag(flag); }
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
// Right and bottom edges are exclusive, so buttons that share an edge never both contain a point
// on it.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
// Only `a` is checked for emptiness, so the running union may start empty but `b` must be a real
// rectangle.
RECT Union(const RECT& a, const RECT& b)
{
  if (Empty(a)) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}
bool Vertical(int side) { return side == kBarLeft || side == kBarRight; }

}  // namespace

// SKIP and AUTO stay enabled while their own mode runs, whatever else blocks them, so the mode can
// still be switched off from the bar. DisableInput blocks SKIP, AUTO and LOG but not the menu,
// save and load buttons, which depend on `base` alone.
bool IsMessageButtonEnabled(int index, const ButtonConditions& c)
{
  const bool base = c.scenario_on_top && !c.system_menu_shown && !c.save_load_menu_open;
  const bool base2 = base && !Flag(DisableInput);
  switch (index) {
    case kSkipButton:
      return Flag(MsgSkipMode) || (base2 && !Flag(DisableSkip) && !c.backlog_open && !c.popup_blocks);
    case kAutoButton:
      return Flag(MsgAutoMode) || (base2 && !c.backlog_open && !c.popup_blocks);
    case kLogButton:
      return base2 && !Flag(DisableLog) && !c.backlog_empty;
    case kMenuButton:
      return base && c.can_open_system_menu;
    case kSaveButton:
      return base && c.can_open_system_menu && Flag(SaveEnable) && c.save_point_passed;
    case kQuickSaveButton:
      return base && Flag(SaveEnable) && c.save_point_passed;
    case kLoadButton:
      return base && c.can_open_system_menu && Flag(LoadEnable);
    case kQuickLoadButton:
      return base && Flag(LoadEnable) && c.quick_save_exists;
    default:
      return false;
  }
}

// Index 5 with state 1 gives "QSAVE_OVER", or "QSAVE_DISABLE" when disabled, whatever the state.
// Neither index nor state is range checked here.
std::string ButtonAnimationName(int index, int state, bool enabled)
{
  return std::string(kButtonNames[index]) + "_" + (enabled ? kStateNames[state] : "DISABLE");
}

// With a null frame Make deletes the copies and returns before it asks the environment for
// anything.
MessageButtons::~MessageButtons() { Make(nullptr, screen_); }

// The copies belong to this object and are deleted on the next call, so pointers from sprite() do
// not outlive it. The slide progress is kept, and new sprites are placed according to it.
void MessageButtons::Make(const ISprite* frame, const ButtonScreen& screen)
{
  screen_ = screen;
  for (int i = 0; i < kButtonCount; ++i) {
    delete sprites_[i];
    sprites_[i] = nullptr;
    rects_[i] = kUncomputed;
    state_[i] = kButtonEnable;
    if (frame) {
      sprites_[i] = new ISprite;
      frame->CopyTo(*sprites_[i]);
      sprites_[i]->owner_driven = 1;
    }
  }
  // Both derive from the button rectangles and the screen, so they are forgotten together with
  // them. SetScreen alone does not clear them.
  bar_ = kUncomputed;
  zone_ = kUncomputed;
  pressed_ = kNoButton;
  if (!frame) return;
  UpdateMessageButtons();
  // UpdateMessageButtons starts an animation only where the enabled flag changed; new sprites
  // whose flag stayed the same would otherwise have none playing.
  for (int i = 0; i < kButtonCount; ++i) ApplyButtonAnimation(i);
  PositionMessageButtons();
}

void MessageButtons::ApplyButtonAnimation(int index)
{
  if (ISprite* sprite = sprites_[index])
    sprite->PlayByName(ButtonAnimationName(index, state_[index], enabled_[index]).c_str(), kButtonPlayFlags, 0);
}

// Returns false when the state is out of range or already set. Hit testing relies on this: a
// repeated state neither restarts the animation nor repeats the hover sound.
bool MessageButtons::SetMessageButtonState(int index, int state)
{
  if (index < 0 || index >= kButtonCount || state < 0 || state > kButtonModeOn || state_[index] == state) return false;
  state_[index] = state;
  ApplyButtonAnimation(index);
  // While AUTO runs, a hit test over its button sets it to OVER and then back to kButtonModeOn, so
  // without this exception the sound would play on each such test. Skipping silences the hover
  // sound of the whole bar.
  if (state == kButtonOver && enabled_[index] && !Flag(MsgSkipFlag) && !(Flag(MsgAutoMode) && index == kAutoButton))
    Sound(u"se004");
  return true;
}

// Returns the cached rectangle or measures the sprite. On failure `keep` leaves both the cache and
// `out` untouched; otherwise both become an empty rectangle. An empty cache entry is not final,
// since the next call measures again.
bool MessageButtons::GetMessageButtonRect(int index, bool keep, RECT* out)
{
  RECT& cached = rects_[index];
  if (cached.left != INT_MAX && !Empty(cached)) {
    *out = cached;
    return true;
  }
  if (ISprite* sprite = sprites_[index]) {
    RECT bounds{};
    sprite->GetRect(&bounds);
    // An empty result gets one second try after the sprite is advanced by zero time.
    if (Empty(bounds)) {
      sprite->drawn = 0;
      sprite->Advance(0);
      sprite->GetRect(&bounds);
    }
    if (!Empty(bounds)) {
      cached = *out = bounds;
      return true;
    }
  }
  if (!keep) cached = *out = RECT{};
  return false;
}

// Joins the rectangles of the buttons that can be measured. An empty result is returned but not
// cached, so later calls try again.
RECT MessageButtons::GetButtonBarRect()
{
  if (bar_.left != INT_MAX) return bar_;
  RECT bar{};
  for (int i = 0; i < kButtonCount; ++i) {
    RECT r{};
    if (GetMessageButtonRect(i, true, &r)) bar = Union(bar, r);
  }
  if (!Empty(bar)) bar_ = bar;
  return bar;
}

// A bar taller than wide is left or right by its centre; a square or wide one is top or bottom by
// the split line. With a client width of 1280, a bar from x 1200 to 1260 and 500 high has its
// centre at 1230, past 640, so it is on the right. While nothing can be measured the last known
// side stands.
int MessageButtons::GetButtonBarSide()
{
  const RECT bar = GetButtonBarRect();
  if (Empty(bar)) return side_;
  const LONG w = bar.right - bar.left, h = bar.bottom - bar.top;
  if (h > w)
    side_ = (bar.left + bar.right) / 2 >= screen_.width / 2 ? kBarRight : kBarLeft;
  else
    side_ = (bar.top + bar.bottom) / 2 < screen_.split_line ? kBarTop : kBarBottom;
  return side_;
}

// Leaves state_ alone, so a button enabled again takes up the look of its current state.
void MessageButtons::UpdateMessageButtons()
{
  const ButtonConditions conditions = env_->conditions();
  for (int i = 0; i < kButtonCount; ++i) {
    const std::uint8_t now = IsMessageButtonEnabled(i, conditions);
    if (now == enabled_[i]) continue;
    enabled_[i] = now;
    ApplyButtonAnimation(i);
  }
}

// Returns the button under the point and also updates the hover looks. `force` tests even while
// the cursor shape is 0, and `any` counts disabled buttons. While the window is not ready or the
// bar is mostly hidden it returns kNoButton and leaves the looks as they are.
int MessageButtons::HitTestMessageButtons(POINT point, bool force, bool any)
{
  if (!Ready() || progress_ < kClickableProgress) return kNoButton;
  const bool can_hit = force || CursorShape() != 0;
  int hit = kNoButton;
  for (int i = 0; i < kButtonCount; ++i) {
    RECT r{};
    const bool on = can_hit && (any || enabled_[i]) && GetMessageButtonRect(i, false, &r) && Contains(r, point);
    // Where buttons overlap, the one with the highest index is returned.
    if (on) hit = i;
    // A held button keeps its pressed look; HandleButtonInput decides when it ends.
    if (state_[i] != kButtonDown) SetMessageButtonState(i, on ? kButtonOver : kButtonEnable);
  }
  // Must follow the loop, which has just given these buttons a hover or plain look.
  if (Flag(MsgSkipFlag)) SetMessageButtonState(kSkipButton, kButtonModeOn);
  if (Flag(MsgAutoMode)) SetMessageButtonState(kAutoButton, kButtonModeOn);
  return hit;
}

// Carries out the button's action; the result tells Navigate whether the key was used. `activate`
// matters only for LOG and MENU, where false closes what true opens.
bool MessageButtons::DoMessageButton(int index, bool activate, POINT cursor)
{
  switch (index) {
    case kSkipButton:
    case kAutoButton:
      if (index == kSkipButton)
        env_->toggle_skip();
      else
        env_->toggle_auto();
      // Shows the new mode on the button at once instead of at the next input step.
      HitTestMessageButtons(cursor, false, false);
      Sound(u"se001");
      return true;
    case kLogButton:
      if (activate) {
        const ButtonConditions c = env_->conditions();
        if (!c.backlog_open && c.scenario_on_top && !c.system_menu_shown && !c.save_load_menu_open &&
            !Flag(DisableInput) && !Flag(DisableLog) && !c.backlog_empty)
          env_->open_backlog();
        Sound(u"se001");
      } else {
        env_->close_backlog();
        Sound(u"se002");
      }
      return true;
    case kMenuButton:
      if (activate) {
        const bool opened = env_->open_system_menu();
        if (opened) env_->cancel_glide();
        Sound(opened ? u"se001" : u"se003");
        return opened;
      } else {
        const bool closed = env_->close_system_menu_pages();
        Sound(u"se002");
        if (!closed) Sound(u"se003");
        return closed;
      }
    case kSaveButton:
    case kLoadButton:
      if (index == kSaveButton)
        env_->open_save_menu();
      else
        env_->open_load_menu();
      Sound(u"se001");
      return true;
    case kQuickSaveButton:
    case kQuickLoadButton:
      env_->run_window_command(index == kQuickSaveButton ? kQuickSaveCommand : kQuickLoadCommand);
      return true;
    default:
      Sound(u"se003");
      return false;
  }
}

// Shifts the sprites off towards the bar's own edge by the hidden share of its size. A bottom bar
// 80 high at progress 0.25 is moved down by 0.75 * 80 = 60. The cached rectangles are not moved,
// so they keep describing the place where they were measured.
void MessageButtons::PositionMessageButtons()
{
  double dx = 0, dy = 0;
  if (progress_ < 1) {
    const RECT bar = GetButtonBarRect();
    const double away = 1 - progress_;
    switch (GetButtonBarSide()) {
      case kBarTop:
        dy = -away * (bar.bottom - bar.top);
        break;
      case kBarBottom:
        dy = away * (bar.bottom - bar.top);
        break;
      case kBarLeft:
        dx = -away * (bar.right - bar.left);
        break;
      case kBarRight:
        dx = away * (bar.right - bar.left);
        break;
      default:
        break;
    }
  }
  for (ISprite* sprite : sprites_) {
    if (!sprite) continue;
    sprite->x = static_cast<float>(screen_.origin.x + dx);
    sprite->y = static_cast<float>(screen_.origin.y + dy);
  }
}

// `step` is in seconds. Without automatic hiding the bar jumps to fully shown rather than sliding.
void MessageButtons::UpdateButtonBar(POINT mouse, double step, bool auto_hide)
{
  if (!auto_hide) {
    if (progress_ < 1) {
      progress_ = 1;
      PositionMessageButtons();
    }
    return;
  }
  if (!Ready()) return;
  // The zone is the bar plus a margin, stretched along the whole edge and, when the bar is near
  // that edge, up to it. At scale 1 and height 720, a bottom bar ending at 700 is past 688, so the
  // zone reaches 736 and the gap below the bar still counts; one ending at 650 gives 666.
  if (zone_.left == INT_MAX) {
    const RECT bar = GetButtonBarRect();
    const LONG m = LONG(16 * screen_.scale), e = LONG(32 * screen_.scale);
    const LONG w = screen_.width, h = screen_.height;
    switch (GetButtonBarSide()) {
      case kBarTop:
        zone_ = {-m, (bar.top >= e ? bar.top : 0) - m, w + m, bar.bottom + m};
        break;
      case kBarBottom:
        zone_ = {-m, bar.top - m, w + m, (bar.bottom >= h - e ? h : bar.bottom) + m};
        break;
      case kBarLeft:
        zone_ = {(bar.left >= e ? bar.left : 0) - m, -m, bar.right + m, h + m};
        break;
      case kBarRight:
        zone_ = {bar.left - m, -m, (bar.right >= w - e ? w : bar.right) + m, h + m};
        break;
      default:
        zone_ = RECT{};
        break;
    }
  }
  const double before = progress_;
  // A step of 0.05 seconds moves the progress by 0.25, so a reversal continues from wherever the
  // bar is.
  if (Contains(zone_, mouse))
    progress_ = std::min(1.0, progress_ + step / kSlideSeconds);
  else
    progress_ = std::max(0.0, progress_ - step / kSlideSeconds);
  if (progress_ != before) PositionMessageButtons();
}

// A click acts on release: the press only marks the button and clears `inside`, and `consumed`
// follows when the mouse button comes up over the bar. Keys go first because Navigate may set
// `consumed`, which then cancels a pending press below.
void MessageButtons::HandleButtonInput(POINT mouse, const ButtonInput& input, double step, bool& consumed, bool& inside)
{
  if (!consumed && !env_->dialog_shown() && input.page_wait && !Flag(MsgAutoMode) && !Flag(MsgSkipFlag) && Ready() &&
      !env_->links_shown())
    Navigate(mouse, input, step, consumed, inside);

  const int h = HitTestMessageButtons(mouse, false, false);
  if (consumed) {
    if (pressed_ != kNoButton && state_[pressed_] == kButtonDown) SetMessageButtonState(pressed_, kButtonEnable);
    pressed_ = kNoButton;
    return;
  }
  if (h != kNoButton && enabled_[h]) {
    if (input.left_pressed) {
      if (pressed_ != kNoButton) SetMessageButtonState(pressed_, kButtonEnable);
      SetMessageButtonState(h, kButtonDown);
      pressed_ = h;
      SetShape(2);
      inside = false;
    } else if (pressed_ != kNoButton && input.left_held) {
      SetMessageButtonState(pressed_, kButtonDown);
      SetShape(2);
    } else if (pressed_ != kNoButton) {
      SetMessageButtonState(pressed_, kButtonEnable);
      SetShape(1);
      // Pressing SAVE and releasing over LOAD does nothing, yet the release is still consumed.
      if (h == pressed_) DoMessageButton(h, true, mouse);
      pressed_ = kNoButton;
      consumed = true;
    } else {
      SetShape(2);
    }
  } else if (h == kNoButton) {
    // Dragged off the bar, the button loses its pressed look but stays remembered while the mouse
    // is held, so returning restores it. Releasing out here forgets it without any action.
    if (pressed_ != kNoButton) {
      SetMessageButtonState(pressed_, kButtonEnable);
      SetShape(1);
      if (input.left_held)
        consumed = true;
      else
        pressed_ = kNoButton;
    } else if (input.left_pressed && HitTestMessageButtons(mouse, false, true) != kNoButton) {
      Sound(u"se003");
      consumed = true;
    }
  }
}

void MessageButtons::Navigate(POINT mouse, const ButtonInput& input, double step, bool& consumed, bool& inside)
{
  // Later lines win when several keys are down: cancel over decision, then right, then left.
  Command command = kNone;
  if (input.left_key) command = kLeft;
  if (input.right_key) command = kRight;
  if (input.decision) command = kDecision;
  if (input.cancel) command = kCancel;
  // Arrows still work on a hidden bar: they send the cursor to a button, which lies in the zone
  // that slides the bar in.
  if (progress_ < kClickableProgress && (command == kDecision || command == kCancel)) command = kNone;
  const double delay = g_input ? g_input->first_repeat_delay : 0.5;
  const double interval = g_input ? g_input->repeat_interval : 0.04;
  if (KeyRepeat(repeat_, step, command, delay, interval) == kNone) return;

  POINT target = mouse;
  bool wrapped = false;
  // Forced and including disabled buttons, so the keys can step across them and work while the
  // cursor is hidden.
  const int h = HitTestMessageButtons(mouse, true, true);
  auto beside_bar = [&] {
    if (std::optional<POINT> p = MoveCursorToButton(target))
      target = *p;
    else
      target.y = screen_.y1 - LONG(24 * screen_.scale);
  };
  // Off the bar, an arrow goes to the button whose centre is nearest. Decision and cancel leave
  // the target at the mouse, so the key stays unconsumed.
  if (h == kNoButton) {
    if (command == kLeft || command == kRight) {
      double best = INFINITY;
      for (int i = 0; i < kButtonCount; ++i) {
        const std::optional<POINT> c = Centre(i);
        if (!c) continue;
        const double d = std::hypot(double(c->x - mouse.x), double(c->y - mouse.y));
        if (d < best) {
          best = d;
          target = *c;
        }
      }
    }
  } else if (command == kDecision) {
    if (CursorShape() == 0) return;
    if (enabled_[h]) {
      if (DoMessageButton(h, true, mouse)) consumed = true;
      beside_bar();
    } else {
      Sound(u"se003");
      consumed = true;
      return;
    }
  } else if (command == kCancel) {
    beside_bar();
    Sound(u"se002");
  } else {
    // Past the last button the search starts again from beyond the opposite end. Right on the
    // rightmost button finds none, then the leftmost; such a wrap jumps instead of gliding across
    // the bar.
    int next = Neighbour(h, command == kLeft);
    if (next == kNoButton) {
      next = Neighbour(kNoButton, command == kLeft);
      wrapped = true;
    }
    if (next != kNoButton)
      if (const std::optional<POINT> c = Centre(next)) target = *c;
  }
  if (target.x == mouse.x && target.y == mouse.y) return;
  MoveCursor(target, wrapped || !settings::CursorAutoMove, inside);
  consumed = true;
}

// Despite the name, gives a point beside the button under `point`, on the side away from the bar's
// edge, or nothing when no button is there. On a bottom bar at scale 1, a button with its top at
// 680 gives y 656 with x unchanged.
std::optional<POINT> MessageButtons::MoveCursorToButton(POINT point)
{
  for (int i = 0; i < kButtonCount; ++i) {
    RECT r{};
    if (!GetMessageButtonRect(i, false, &r) || !Contains(r, point)) continue;
    const LONG d = LONG(24 * screen_.scale);
    switch (GetButtonBarSide()) {
      case kBarTop:
        point.y = r.bottom + d;
        break;
      case kBarBottom:
        point.y = r.top - d;
        break;
      case kBarLeft:
        point.x = r.right + d;
        break;
      case kBarRight:
        point.x = r.left - d;
        break;
      default:
        point.y = r.bottom > screen_.height - 32 * screen_.scale ? r.top - d : r.bottom + d;
        break;
    }
    return point;
  }
  return std::nullopt;
}

// Moves the cursor off a button it is resting on; false means it was not moved. Slide progress is
// not considered.
bool MessageButtons::JumpCursorToButton(POINT point, bool& inside)
{
  if (env_->dialog_shown() || !Ready() || env_->links_shown()) return false;
  const std::optional<POINT> target = MoveCursorToButton(point);
  if (!target) return false;
  MoveCursor(*target, !settings::CursorAutoMove, inside);
  return true;
}

void MessageButtons::Draw(double alpha)
{
  // Opacity goes in the top byte over white: 0.5 gives 127, so 0x7FFFFFFF. Clamping first keeps
  // the value within that byte.
  const D3DCOLOR colour = D3DCOLOR(std::clamp(alpha, 0.0, 1.0) * 255.0) << 24 | 0xFFFFFF;
  for (ISprite* sprite : sprites_) {
    if (!sprite) continue;
    sprite->color = colour;
    sprite->Draw(true);
  }
}

bool MessageButtons::Ready() const { return env_->window_ready(); }

std::int32_t MessageButtons::CursorShape() const { return env_->cursor_shape(); }

void MessageButtons::SetShape(std::int32_t shape)
{
  // Shape 0 is left as it is, so using the bar does not bring back a hidden cursor.
  if (CursorShape() != 0) env_->set_cursor_shape(shape);
}

void MessageButtons::Sound(const char16_t* name) const { env_->play_sound(name); }

// `inside` is updated only when the cursor is put in place at once; a glide leaves the caller's
// value.
void MessageButtons::MoveCursor(POINT target, bool at_once, bool& inside)
{
  if (at_once) {
    env_->put_cursor(target, inside);
    env_->cancel_glide();
    SetShape(1);
  } else {
    env_->glide_cursor(target);
    SetShape(2);
  }
}

std::optional<POINT> MessageButtons::Centre(int index)
{
  RECT r{};
  if (!GetMessageButtonRect(index, false, &r)) return std::nullopt;
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Finds the nearest button strictly before or after `from` along the bar, by centres: x on a
// horizontal bar, y on a vertical one, where "left" therefore means up. With centres at 100, 160
// and 220, going right from 100 gives distances 60 and 120 and picks 160. Buttons with an equal
// coordinate are passed over.
int MessageButtons::Neighbour(int from, bool towards_start)
{
  const bool vertical = Vertical(GetButtonBarSide());
  auto along = [vertical](POINT p) { return vertical ? p.y : p.x; };
  // From beyond the far end when there is no button to start from.
  constexpr double kBeyond = 1e9;
  double reference = towards_start ? kBeyond : -kBeyond;
  if (from != kNoButton) {
    const std::optional<POINT> c = Centre(from);
    if (!c) return kNoButton;
    reference = along(*c);
  }
  int best = kNoButton;
  double best_distance = INFINITY;
  for (int i = 0; i < kButtonCount; ++i) {
    const std::optional<POINT> c = Centre(i);
    if (i == from || !c) continue;
    const double distance = towards_start ? reference - along(*c) : along(*c) - reference;
    if (distance > 0 && distance < best_distance) {
      best_distance = distance;
      best = i;
    }
  }
  return best;
}
