// One command's binding to a keyboard key and a pad button, and the
// per-frame tests that decide whether it fires. A code shared with a
// command of the other group is held through an overlap record: the shared
// code fires on its release, and only when no test of the other command
// used it while it was held.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game_data/keys/key_input.h"

namespace tobiro::battle {

// One code shared by two bindings on one device.
struct overlap_t {
  enum : std::uint16_t { idle = 0, armed = 1, consumed = 2 };
  std::uint16_t code = 0;
  std::uint16_t state = idle;
};

// Which devices a test listens to; pad buttons are ignored while a trigger
// is held.
struct input_mods_t {
  bool key = false;
  bool pad = false;
  static input_mods_t from(bool enabled);
};

struct fire_t {
  bool fired = false;
  bool shared = false;
};

// Stores a key in a binding word; right-hand modifiers become left-hand.
void set_key_code(std::uint32_t& word, int key);

struct key_binding_t {
  explicit key_binding_t(int binding_id = 0, std::uint32_t word = 0) : id(binding_id), code(word) {}

  int id;
  std::uint32_t code;  // byte 0 key, byte 1 pad button + 1
  std::vector<std::shared_ptr<overlap_t>> key_overlaps;
  std::vector<std::shared_ptr<overlap_t>> pad_overlaps;

  // The code on device 1 (key, zero-extended) or 2 (pad, sign-extended).
  std::uint16_t code_on(int device) const;
  std::vector<std::shared_ptr<overlap_t>>& overlaps(int device);

  fire_t trigger(input_mods_t mods, bool force);
  fire_t released(int device, bool enabled) const;
  void arm(int device, bool enabled, bool fired);
  bool pressed_any(input_mods_t mods);
  bool held(int device, input_mods_t mods, bool force);
  bool held_any(input_mods_t mods, bool force);
  void consume_held(int device, bool result);
  void consume_all(input_mods_t mods);
  void consume_all(int device, input_mods_t mods);
  void set_overlap_state(int device, std::uint16_t value);
};

}  // namespace tobiro::battle
