/*
 * Each update() turns the current g_input snapshot into a direction for the keys, the pad stick
 * and the XInput right stick, then picks one of the first two as the combined direction and counts
 * wheel notches. Every direction runs through time_event, which separates a new press, a timed
 * repeat and a plain hold by comparing the current snapshot with the previous one. The two key map
 * stacks are shared by the whole process, and their top entries decide which keys the
 * key_directions_t constructor reads.
 */
#include "backends/input/input_info.h"

#include "backends/input/di_application.h"
#include "platform/input/virtual_keys.h"
#include "shell/settings.h"

#include <cmath>
#include <vector>

namespace tobiro::input_info {
namespace {

std::vector<const key_map*> direction_maps;
std::vector<const key_map*> diagonal_maps;

const key_map* top(const std::vector<const key_map*>& stack) { return stack.empty() ? nullptr : stack.back(); }

constexpr key_map kDefaultCursor = {vk::LEFT, vk::UP, vk::RIGHT, vk::DOWN};
// Keypad keys by 8-way direction: up, up-right, right, down-right, down, down-left, left, up-left.
constexpr uint8_t kDefaultKeypad[8] = {vk::NUMPAD8, vk::NUMPAD9, vk::NUMPAD6, vk::NUMPAD3,
                                       vk::NUMPAD2, vk::NUMPAD1, vk::NUMPAD4, vk::NUMPAD7};

constexpr float kPi = 3.14159265358979f;

bool any_cursor(const key_directions_t& k) { return k.cursor[0] || k.cursor[1] || k.cursor[2] || k.cursor[3]; }

// event becomes 2 on a new press, 1 on a repeat and -1 while held between repeats. With a delay of
// 0.5 and an interval of 0.04, a press at 10.0 first repeats on the first update after 10.5; if
// that comes at 10.51, the next is due after 10.55. Counting from now means a late update yields
// one repeat, not a burst.
void time_event(direction_t& d, bool was_down, double now, double delay, double interval)
{
  if (!was_down) {
    d.event = 2;
    d.next_repeat = now + delay;
  } else if (now > d.next_repeat) {
    d.event = 1;
    d.next_repeat = now + interval;
  } else {
    d.event = -1;
  }
}

// A source of -1 marks the direction as idle. The direction numbers and angle keep their last
// values, so check source or event before reading them.
void clear_event(direction_t& d)
{
  d.event = 0;
  d.magnitude = 0.0f;
  d.source = -1;
}

}  // namespace

// The stack holds the pointer, not a copy, so the map must stay alive until it is popped.
void push_direction_key_map(const key_map* map) { direction_maps.push_back(map); }
void pop_direction_key_map()
{
  if (!direction_maps.empty()) direction_maps.pop_back();
}
void push_diagonal_key_map(const key_map* map) { diagonal_maps.push_back(map); }
void pop_diagonal_key_map()
{
  if (!diagonal_maps.empty()) diagonal_maps.pop_back();
}

key_directions_t::key_directions_t(const uint8_t keys[256])
{
  // Cursor group in the order up, right, down, left; maps list left, up, right, down.
  const key_map& cursor_map = top(direction_maps) ? *top(direction_maps) : kDefaultCursor;
  cursor[0] = keys[cursor_map[1]];
  cursor[1] = keys[cursor_map[2]];
  cursor[2] = keys[cursor_map[3]];
  cursor[3] = keys[cursor_map[0]];
  // Opposite keys cancel, so at most two neighbouring cursor entries survive; from_keys relies on
  // this.
  if (cursor[1] && cursor[3]) cursor[1] = cursor[3] = 0;
  if (cursor[0] && cursor[2]) cursor[0] = cursor[2] = 0;

  const key_map* diagonal = top(diagonal_maps);
  const key_map* straight = top(direction_maps);
  for (int dir = 0; dir < 8; ++dir) keypad[dir] = keys[kDefaultKeypad[dir]];
  // A map's key of 0 binds nothing: that direction keeps its keypad key, so
  // that the battle's diagonal keys, unbound by default, leave the keypad's.
  const auto take = [&](int dir, uint8_t key) {
    if (key != 0) keypad[dir] = keys[key];
  };
  // Diagonal maps list up-left, up-right, down-right, down-left. The straight map reaches the
  // keypad group only while a diagonal map is pushed.
  if (diagonal) {
    take(7, (*diagonal)[0]);
    take(1, (*diagonal)[1]);
    take(3, (*diagonal)[2]);
    take(5, (*diagonal)[3]);
    if (straight) {
      take(0, (*straight)[1]);
      take(2, (*straight)[2]);
      take(4, (*straight)[3]);
      take(6, (*straight)[0]);
    }
  }
  // Two keypad directions at once cancel out, and any cursor key overrides the keypad. A straight
  // key taken into both groups therefore counts as a cursor key.
  int down = 0;
  for (uint8_t k : keypad) down += k != 0;
  if (down > 1 || any_cursor(*this))
    for (uint8_t& k : keypad) k = 0;
}

void from_keys(direction_t& d, const key_directions_t& current, const key_directions_t& previous, double now,
               double delay, double interval)
{
  int keypad_dir = -1;
  for (int dir = 0; dir < 8 && keypad_dir < 0; ++dir)
    if (current.keypad[dir]) keypad_dir = dir;
  bool was_down;
  if (keypad_dir >= 0) {
    d.direction8 = keypad_dir;
    // A keypad diagonal rounds clockwise to the next straight direction: 1 becomes 2, and 7
    // becomes 0.
    d.direction4 = keypad_dir % 2 == 0 ? keypad_dir : (keypad_dir + 1) % 8;
    // Any keypad key held before counts, so sliding from one keypad key to another is no new
    // press.
    was_down = false;
    for (uint8_t k : previous.keypad) was_down |= k != 0;
  } else if (!any_cursor(current)) {
    clear_event(d);
    return;
  } else {
    const bool up = current.cursor[0], right = current.cursor[1], down = current.cursor[2], left = current.cursor[3];
    struct choice {
      int dir;
      float angle;
    };
    choice c;
    if (up && left)
      c = {7, 7 * kPi / 4};
    else if (up && right)
      c = {1, kPi / 4};
    else if (up)
      c = {0, 0.0f};
    else if (right && down)
      c = {3, 3 * kPi / 4};
    else if (right)
      c = {2, kPi / 2};
    else if (down && !left)
      c = {4, kPi};
    else if (down)
      c = {5, 5 * kPi / 4};
    else
      c = {6, 3 * kPi / 2};
    d.direction8 = c.dir;
    d.angle = c.angle;
    // Vertical wins for cursor diagonals: up and right together give 0, not 2.
    d.direction4 = up ? 0 : down ? 4 : right ? 2 : 6;
    was_down = any_cursor(previous);
  }
  time_event(d, was_down, now, delay, interval);
  d.magnitude = 1.0f;
  d.source = 1;
}

void from_stick(direction_t& d, direction_t::vector2 current, direction_t::vector2 previous, double now, double delay,
                double interval)
{
  const float magnitude = std::sqrt(current.x * current.x + current.z * current.z);
  d.magnitude = magnitude;
  // Written as a negation so that a NaN magnitude is also treated as idle.
  if (!(magnitude > 0.4f)) {
    clear_event(d);
    return;
  }
  // Passing x first makes 0 point up and angles grow clockwise: x = 1, z = 0 gives a quarter turn,
  // right.
  float angle = std::atan2(current.x, current.z);
  const float period = 2 * kPi;
  angle = std::fmod(angle, period);
  if (angle < 0) angle += period;
  // Adding the period to a tiny negative angle can round to the full period itself.
  if (angle >= period) angle = 0.0f;
  d.angle = angle;
  // An angle of 1.0 gives 1.78, so direction8 is 1, and 1.15 below, so direction4 is 2. The modulo
  // folds angles just short of a full turn back to up.
  d.direction8 = static_cast<int32_t>((angle + 0.40142572f) / 0.7853982f) % 8;
  d.direction4 = 2 * (static_cast<int32_t>((angle + 0.80285144f) / 1.5707964f) % 4);
  const float previous_magnitude = std::sqrt(previous.x * previous.x + previous.z * previous.z);
  time_event(d, previous_magnitude > 0.4f, now, delay, interval);
  d.source = 2;
}

uint32_t input_inf_t::update()
{
  // Zero is skipped when the counter wraps.
  if (++update_counter == 0) update_counter = 1;
  const DIApplication* in = g_input;
  const double now = in ? in->input_clock : 0.0;
  const double delay = in ? in->first_repeat_delay : 0.5;
  const double interval = in ? in->repeat_interval : 0.04;

  if (in && in->xinput) {
    const auto& g = in->xinput->gamepad;
    const auto& p = in->xinput->previous_gamepad;
    from_stick(right_stick, {g.sThumbRX / 32767.0f, g.sThumbRY / 32767.0f},
               {p.sThumbRX / 32767.0f, p.sThumbRY / 32767.0f}, now, delay, interval);
    // The triggers share one axis, left positive and right negative, so pressing both equally
    // reads as 0.
    trigger_axis = (float(g.bLeftTrigger) - float(g.bRightTrigger)) / 255.0f;
    if (std::fabs(trigger_axis) > 0.1f) {
      trigger_axis = std::fmax(-1.0f, std::fmin(1.0f, trigger_axis));
      trigger_state = 2;
    } else {
      trigger_state = -1;
    }
  } else {
    right_stick = direction_t{};
    trigger_state = -1;
    trigger_axis = 0.0f;
  }

  if (in) {
    // Each side is scaled by its own limit, and a range still at 0 yields 0 instead of a division
    // by zero.
    auto normalise = [in](int32_t v) {
      const int32_t side = v >= 0 ? in->range_max : -in->range_min;
      return side != 0 ? float(v) / float(side) : 0.0f;
    };
    // y is negated because from_stick expects up to be positive.
    from_stick(stick, {normalise(in->pad.stick[0]), -normalise(in->pad.stick[1])},
               {normalise(in->previous_pad.stick[0]), -normalise(in->previous_pad.stick[1])}, now, delay, interval);
    from_keys(keys, key_directions_t(in->keys), key_directions_t(in->previous_keys), now, delay, interval);
  }

  // The device in use keeps control until it goes idle, so pressing keys while the stick is held
  // changes nothing. From idle, the stick wins if both start together.
  if (combined.source == 1) {
    combined = keys.source != -1 ? keys : stick;
  } else {
    combined = stick.source != -1 ? stick : keys;
  }

  if (settings::WheelEnable && in && in->wheel_threshold > 0 && in->mouse.wheel != 0) {
    const int32_t delta = in->mouse.wheel;
    // 2147483647 marks an accumulator that has not started yet.
    if (wheel_accumulator == 2147483647) wheel_accumulator = delta >= 0 ? -in->wheel_restart : in->wheel_restart;
    wheel_total += delta;
    wheel_accumulator += delta;
    // One update counts at most one notch, and motion past the threshold is dropped by the restart
    // value. With a threshold of 100 and a restart of 50, the next notch the same way needs more
    // than 150.
    if (wheel_accumulator < -in->wheel_threshold) {
      --wheel_notches;
      wheel_accumulator = in->wheel_restart;
    } else if (wheel_accumulator > in->wheel_threshold) {
      ++wheel_notches;
      wheel_accumulator = -in->wheel_restart;
    }
  }

  if (++cursor.update_counter == 0) cursor.update_counter = 1;
  return cursor.update_counter;
}

}  // namespace tobiro::input_info
