/*
 * Checks how key tables, stick positions and wheel movement become directions and steps. A
 * direction_t carries its state from call to call: direction8 runs clockwise in eighths from 0 for
 * up, and event is 2 for a press, 1 for a repeat, 0 for a release and -1 for nothing new. Time is
 * passed in, so the repeats can be traced exactly. Key maps are pushed on shared state, and each
 * test pops what it pushed.
 */
#include "backends/input/di_application.h"
#include "backends/input/input_info.h"
#include "platform/input/virtual_keys.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace tobiro::input_info;

namespace {

key_directions_t keys_down(std::initializer_list<int> codes)
{
  uint8_t table[256] = {};
  // The codes index a table of 256 entries, so they must lie below 256.
  for (int c : codes) table[c] = 0x80;
  return key_directions_t(table);
}

constexpr double kDelay = 0.5, kInterval = 0.04;

}  // namespace

TEST(InputDirections, CursorKeysGiveDirectionsAndCancelOpposites)
{
  struct row {
    std::initializer_list<int> keys;
    int source, dir8, dir4;
  };
  // An odd direction8 moves on to the next even number for direction4: 1 gives 2, 3 gives 4, 5
  // gives 6 and 7 wraps to 0. Keypad 8 and 6 give no direction, alone or beside a cursor key.
  const row rows[] = {
      {{vk::RIGHT}, 1, 2, 2},
      {{vk::UP, vk::LEFT}, 1, 7, 0},
      {{vk::DOWN, vk::RIGHT}, 1, 3, 4},
      {{vk::LEFT, vk::RIGHT}, -1, -1, -1},
      {{vk::UP, vk::LEFT, vk::RIGHT}, 1, 0, 0},
      {{vk::NUMPAD9}, 1, 1, 2},
      {{vk::NUMPAD1}, 1, 5, 6},
      {{vk::NUMPAD8, vk::NUMPAD6}, -1, -1, -1},
      {{vk::NUMPAD8, vk::LEFT}, 1, 6, 6},
  };
  for (const row& r : rows) {
    // A fresh object for each row, because the last direction stays in it after the keys are
    // released.
    direction_t d;
    from_keys(d, keys_down(r.keys), keys_down({}), 0.0, kDelay, kInterval);
    EXPECT_EQ(d.source, r.source);
    EXPECT_EQ(d.direction8, r.dir8);
    EXPECT_EQ(d.direction4, r.dir4);
  }
}

TEST(InputDirections, HeldKeyEventsAndRelease)
{
  direction_t d;
  const auto held = keys_down({vk::RIGHT}), none = keys_down({});
  from_keys(d, held, none, 0.0, kDelay, kInterval);
  EXPECT_EQ(d.event, 2);
  from_keys(d, held, held, 0.3, kDelay, kInterval);
  EXPECT_EQ(d.event, -1);
  // 0.51 is past the delay of 0.5 and repeats; 0.53 comes too soon after it for the interval of
  // 0.04, and 0.56 is late enough.
  from_keys(d, held, held, 0.51, kDelay, kInterval);
  EXPECT_EQ(d.event, 1);
  from_keys(d, held, held, 0.53, kDelay, kInterval);
  EXPECT_EQ(d.event, -1);
  from_keys(d, held, held, 0.56, kDelay, kInterval);
  EXPECT_EQ(d.event, 1);
  from_keys(d, none, held, 0.6, kDelay, kInterval);
  EXPECT_EQ(d.event, 0);
  EXPECT_EQ(d.source, -1);
  EXPECT_EQ(d.direction8, 2) << "the last direction stays";
}

TEST(InputDirections, StickSectors)
{
  auto at = [](float degrees, float length = 1.0f) {
    const float r = degrees * 3.14159265f / 180.0f;
    direction_t d;
    // Sine goes to x and cosine to y, so 0 degrees is up and the angle grows clockwise, with 270
    // degrees as left.
    from_stick(d, {length * std::sin(r), length * std::cos(r)}, {}, 0.0, kDelay, kInterval);
    return d;
  };
  // The angles lie a tenth of a degree to either side of 22 and 44, and the lengths further down
  // just to either side of 0.4, to pin the sector edges and the dead zone.
  EXPECT_EQ(at(21.9f).direction8, 0);
  EXPECT_EQ(at(22.1f).direction8, 1);
  EXPECT_EQ(at(43.9f).direction4, 0);
  EXPECT_EQ(at(44.1f).direction4, 2);
  EXPECT_EQ(at(270.0f).direction8, 6);
  EXPECT_EQ(at(90.0f, 0.39f).source, -1);
  EXPECT_EQ(at(90.0f, 0.41f).event, 2);
}

TEST(InputDirections, KeyMapsReplaceTheDefaultKeys)
{
  // The order is left, up, right, down. The map is pushed by pointer, so it is static and outlives
  // the push.
  static const key_map wasd = {'A', 'W', 'D', 'S'};
  push_direction_key_map(&wasd);
  direction_t d;
  from_keys(d, keys_down({'W'}), keys_down({}), 0.0, kDelay, kInterval);
  EXPECT_EQ(d.direction8, 0);
  from_keys(d, keys_down({vk::UP}), keys_down({}), 0.0, kDelay, kInterval);
  EXPECT_EQ(d.source, -1);
  pop_direction_key_map();
}

// The battle pushes its diagonal keys, which no key is bound to by
// default: the keypad's diagonals still step, and a bound key takes the
// place of its keypad key.
TEST(InputDirections, AnUnboundDiagonalKeyLeavesTheKeypadsOwn)
{
  static const key_map arrows = {vk::LEFT, vk::UP, vk::RIGHT, vk::DOWN};
  static const key_map unbound = {0, 0, 0, 0};
  // Slot 1 is up-right. Binding it takes keypad 9 out of use, while keypad 3, whose slot is 0,
  // still gives direction 3.
  static const key_map bound_up_right = {0, 'E', 0, 0};
  push_direction_key_map(&arrows);
  struct row {
    const key_map* diagonals;
    int key, dir8;
  };
  for (const row& r :
       {row{&unbound, vk::NUMPAD9, 1}, row{&unbound, vk::NUMPAD1, 5}, row{&unbound, vk::NUMPAD7, 7},
        row{&bound_up_right, 'E', 1}, row{&bound_up_right, vk::NUMPAD9, -1}, row{&bound_up_right, vk::NUMPAD3, 3}}) {
    push_diagonal_key_map(r.diagonals);
    direction_t d;
    from_keys(d, keys_down({r.key}), keys_down({}), 0.0, kDelay, kInterval);
    EXPECT_EQ(d.direction8, r.dir8) << "key " << r.key;
    pop_diagonal_key_map();
  }
  pop_direction_key_map();
}

TEST(InputDirections, WheelNotches)
{
  ASSERT_EQ(DIApplication::Initialize(nullptr), S_OK);
  g_input->wheel_threshold = 60;
  g_input->wheel_restart = 59;
  input_inf_t info;
  g_input->mouse.wheel = 120;
  info.update();
  // The notch count runs on across updates: one notch up makes 1, and one down takes it back to 0.
  // After each notch the accumulator rests 59 to the opposite side.
  EXPECT_EQ(info.wheel_notches, 1);
  EXPECT_EQ(info.wheel_accumulator, -59);
  g_input->mouse.wheel = -120;
  info.update();
  EXPECT_EQ(info.wheel_notches, 0);
  EXPECT_EQ(info.wheel_accumulator, 59);
  EXPECT_EQ(info.wheel_total, 0);
  DIApplication::Terminate();
}
