/*
 * Tests bindings against the input tables: a code of its own fires on the press, a shared one on
 * the release. The two bindings that share a code point to the same overlap record, so a state
 * written through one is seen by the other. trigger() arms an idle record while its code is held
 * and fires when an armed one is let go. A consumed record cannot fire until the code is up and a
 * later pass has made it idle again.
 */
#include "game_data/keys/key_binding.h"

#include "backends/input/di_application.h"

namespace tobiro::battle {
namespace {

// A record that is not consumed yet becomes consumed while its code is held.
void consume_held_records(std::vector<std::shared_ptr<overlap_t>>& records, int device)
{
  for (const std::shared_ptr<overlap_t>& r : records)
    if (r->state != overlap_t::consumed && code_held(device, r->code)) r->state = overlap_t::consumed;
}

// Arms the records whose code is held by a binding that did not fire; the
// others go idle.
void arm_records(std::vector<std::shared_ptr<overlap_t>>& records, int device, bool enabled)
{
  for (const std::shared_ptr<overlap_t>& r : records) {
    if (enabled && code_held(device, r->code)) {
      // Only idle moves to armed, so a consumed record stays consumed for as long as the code is
      // held.
      if (r->state == overlap_t::idle) r->state = overlap_t::armed;
    } else {
      r->state = overlap_t::idle;
    }
  }
}

// Every device but the keyboard gets the pad switch, so kBothDevices has to be split up before it
// comes here.
bool device_enabled(int device, input_mods_t mods) { return device == kKeyboardDevice ? mods.key : mods.pad; }

}  // namespace

input_mods_t input_mods_t::from(bool enabled)
{
  return input_mods_t{enabled, enabled && DIApplication::GetTriggers() == 0};
}

void set_key_code(std::uint32_t& word, int key)
{
  switch (key) {
    case 0x5C:
      key = 0x5B;
      break;
    case 0xA1:
      key = 0xA0;
      break;
    case 0xA3:
      key = 0xA2;
      break;
    case 0xA5:
      key = 0xA4;
      break;
    default:
      break;
  }
  // Only the key byte changes and the pad byte stays: word 0x0541 with key 0xA1 becomes 0x05A0.
  word = (word & ~0xFFu) | (std::uint32_t(key) & 0xFFu);
}

std::uint16_t key_binding_t::code_on(int device) const
{
  if (device == kKeyboardDevice) return std::uint16_t(code & 0xFFu);
  // Byte 0x05 gives 5, while 0xFF gives 0xFFFF, which is -1 when read as signed.
  if (device == kPadDevice) return std::uint16_t(std::int16_t(std::int8_t((code >> 8) & 0xFFu)));
  return 0;
}

std::vector<std::shared_ptr<overlap_t>>& key_binding_t::overlaps(int device)
{
  return device == kPadDevice ? pad_overlaps : key_overlaps;
}

fire_t key_binding_t::released(int device, bool enabled) const
{
  if (!enabled) return {};
  const auto& records = device == kPadDevice ? pad_overlaps : key_overlaps;
  // Without a shared code there is nothing to wait for, so the press itself fires.
  if (records.empty()) return {code_pressed(device, code_on(device)), false};
  const overlap_t& r = *records.front();
  // The record must have been armed by an earlier pass while the code was down. The shared flag is
  // set even when nothing fires, but trigger() takes over only results that fired.
  if (r.state != overlap_t::armed || code_held(device, r.code)) return {false, true};
  return {code_released(device, r.code), true};
}

fire_t key_binding_t::trigger(input_mods_t mods, bool force)
{
  fire_t result;
  if (force) {
    // A forced trigger ignores the devices and their switches, and does not count as shared.
    result.fired = true;
  } else {
    const fire_t key = released(kKeyboardDevice, mods.key);
    if (key.fired) result = key;
    const fire_t pad = released(kPadDevice, mods.pad);
    if (pad.fired) {
      result.fired = true;
      result.shared |= pad.shared;
    }
  }
  if (result.fired) {
    // Going idle at once also uses up the release for the other binding: whichever of the two runs
    // trigger() first takes it, and the second finds the record no longer armed.
    set_overlap_state(kBothDevices, overlap_t::idle);
  } else {
    arm_records(key_overlaps, kKeyboardDevice, mods.key);
    arm_records(pad_overlaps, kPadDevice, mods.pad);
  }
  return result;
}

// The closing half of trigger() for a single device, to follow a released() test on that device.
void key_binding_t::arm(int device, bool enabled, bool fired)
{
  if (fired)
    set_overlap_state(device, overlap_t::idle);
  else
    arm_records(overlaps(device), device, enabled);
}

bool key_binding_t::pressed_any(input_mods_t mods)
{
  if ((mods.key && code_pressed(kKeyboardDevice, code_on(kKeyboardDevice))) ||
      (mods.pad && code_pressed(kPadDevice, code_on(kPadDevice))))
    return true;
  // The first poll of a press returns true above and leaves the records alone. On the next poll
  // the code is held but no longer new, so its record is consumed here and the release will not
  // fire the other command.
  consume_held_records(key_overlaps, kKeyboardDevice);
  consume_held_records(pad_overlaps, kPadDevice);
  return false;
}

bool key_binding_t::held(int device, input_mods_t mods, bool force)
{
  if (device == kBothDevices) return held_any(mods, force);
  const bool result = force || (device_enabled(device, mods) && code_held(device, code_on(device)));
  consume_held(device, result);
  return result;
}

bool key_binding_t::held_any(input_mods_t mods, bool force)
{
  if (force || (mods.key && code_held(kKeyboardDevice, code_on(kKeyboardDevice))) ||
      (mods.pad && code_held(kPadDevice, code_on(kPadDevice))))
    return true;
  consume_held_records(key_overlaps, kKeyboardDevice);
  consume_held_records(pad_overlaps, kPadDevice);
  return false;
}

void key_binding_t::consume_held(int device, bool result)
{
  if (!result) consume_held_records(overlaps(device), device);
}

void key_binding_t::consume_all(input_mods_t mods)
{
  consume_all(kKeyboardDevice, mods);
  consume_all(kPadDevice, mods);
}

// Held codes on an enabled device are consumed and all other records go idle, so no release still
// pending from before can fire.
void key_binding_t::consume_all(int device, input_mods_t mods)
{
  const bool enabled = device_enabled(device, mods);
  for (const std::shared_ptr<overlap_t>& r : overlaps(device))
    if (r->state != overlap_t::consumed)
      r->state = enabled && code_held(device, r->code) ? overlap_t::consumed : overlap_t::idle;
}

void key_binding_t::set_overlap_state(int device, std::uint16_t value)
{
  // kBothDevices passes this test and the one below, so it reaches both lists.
  if (device != kPadDevice)
    for (const std::shared_ptr<overlap_t>& r : key_overlaps) r->state = value;
  if (device != kKeyboardDevice)
    for (const std::shared_ptr<overlap_t>& r : pad_overlaps) r->state = value;
}

}  // namespace tobiro::battle
