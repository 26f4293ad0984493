#pragma once
// Per-core input information: direction events with first-press and
// auto-repeat timing from the cursor keys, the keypad, the pad's main stick
// and the right stick, a trigger axis and mouse-wheel notches.
#include <cstdint>
#include <limits>

namespace tobiro::input_info {

struct direction_t {
  int32_t source = -1;      // -1 none, 1 keys, 2 stick
  int32_t direction8 = -1;  // 0..7 clockwise from up
  int32_t direction4 = -1;  // 0 up, 2 right, 4 down, 6 left
  int32_t event = 0;        // 2 pressed, 1 repeat, -1 held, 0 none
  float angle = std::numeric_limits<float>::quiet_NaN();
  float magnitude = 0.0f;
  double next_repeat = std::numeric_limits<double>::infinity();

  struct vector2 {
    float x = 0.0f, z = 0.0f;
  };
};

// The direction keys of one key table: the cursor-key group (up, right,
// down, left) and the keypad group by 8-way direction.
struct key_directions_t {
  uint16_t cursor[4] = {};
  uint8_t keypad[8] = {};

  explicit key_directions_t(const uint8_t keys[256]);
};

// Key maps that replace the default direction keys while a mode runs.
// Only the top entry of each stack counts; a null entry counts as absent.
// Direction maps list left, up, right, down; diagonal maps up-left,
// up-right, down-right, down-left.
using key_map = uint8_t[4];
void push_direction_key_map(const key_map* map);
void pop_direction_key_map();
void push_diagonal_key_map(const key_map* map);
void pop_diagonal_key_map();

void from_keys(direction_t& d, const key_directions_t& current, const key_directions_t& previous, double now,
               double delay, double interval);
void from_stick(direction_t& d, direction_t::vector2 current, direction_t::vector2 previous, double now, double delay,
                double interval);

class input_inf_t {
 public:
  // The cursor part: position in client pixels plus 0.5 (NaN before the
  // first update), inside the drawing area, and its update counters. Its
  // refresh from the system lives with the mode runtime.
  struct cursor_t {
    float x = std::numeric_limits<float>::quiet_NaN();
    float y = std::numeric_limits<float>::quiet_NaN();
    bool inside = false;
    uint32_t update_counter = 1;
    uint32_t updated_to = 0;
    input_inf_t* owner = nullptr;
  };

  input_inf_t() { cursor.owner = this; }

  // Once per frame, after the input object's poll. Returns the cursor
  // part's new update counter.
  uint32_t update();

  cursor_t cursor;
  direction_t combined;
  direction_t keys;
  direction_t stick;
  direction_t right_stick;
  int32_t trigger_state = -1;
  float trigger_axis = 0.0f;
  int64_t wheel_total = 0;
  int32_t wheel_accumulator = 2147483647;
  int32_t wheel_notches = 0;
  uint32_t update_counter = 1;
  uint32_t change_counter = 1;
};

}  // namespace tobiro::input_info
