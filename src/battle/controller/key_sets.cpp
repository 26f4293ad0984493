// The battle's direction keys and skip key, registered with the input back
// end while the battle is on top and withdrawn when it is not.
#include <cstdint>

#include "backends/input/input_info.h"
#include "battle/controller/binding_rows.h"
#include "battle/controller/main.h"
#include "runtime/skip_input.h"

namespace tobiro::battle {

namespace {

// The registered sets; one battle runs at a time.
input_info::key_map direction_keys{};
input_info::key_map diagonal_keys{};
// The binding stack keeps a pointer to this object, so it needs static storage to outlive its
// entry there.
core::key_binding_t skip_key{};

// Unpacks four key codes, lowest byte first: 0x04030201 gives 1, 2, 3, 4.
void fill(input_info::key_map& map, std::uint32_t word)
{
  for (int i = 0; i < 4; ++i) map[i] = std::uint8_t(word >> (8 * i));
}

}  // namespace

// Each slot is filled only while it is 0, so repeated calls register nothing twice. Changed
// bindings therefore take effect only after a withdrawal and a new registration.
void input_reader_t::register_key_sets()
{
  if (key_registrations_[0] == 0) {
    fill(direction_keys, bindings_.dir_keys1);
    input_info::push_direction_key_map(&direction_keys);
    key_registrations_[0] = 1;
  }
  if (key_registrations_[1] == 0) {
    fill(diagonal_keys, bindings_.dir_keys2);
    input_info::push_diagonal_key_map(&diagonal_keys);
    key_registrations_[1] = 1;
  }
  if (key_registrations_[2] == 0) {
    const key_binding_t& skip = binding_rows::skip(bindings_);
    skip_key.key = std::uint8_t(skip.code_on(kKeyboardDevice));
    const std::int16_t button = std::int16_t(skip.code_on(kPadDevice));
    // The code was made signed first, so 0xFFFF reads as -1 and, like any code not above 0, ends
    // as 0.
    skip_key.button = button > 0 ? std::uint8_t(button) : 0;
    auto& stack = core::key_binding_stack;
    // One above the last entry's id: after 4 comes 5, and an empty stack starts at 1, since 0 in
    // the slot means not registered.
    const std::int32_t id = stack.empty() ? 1 : stack.back().first + 1;
    stack.emplace_back(id, &skip_key);
    key_registrations_[2] = std::uint32_t(id);
  }
}

bool input_reader_t::key_sets_registered() const
{
  return key_registrations_[0] != 0 && key_registrations_[1] != 0 && key_registrations_[2] != 0;
}

void input_reader_t::withdraw_key_sets()
{
  if (key_registrations_[0] != 0) input_info::pop_direction_key_map();
  if (key_registrations_[1] != 0) input_info::pop_diagonal_key_map();
  if (key_registrations_[2] != 0) {
    auto& stack = core::key_binding_stack;
    // Looked up by id because later entries may lie above this one. The erase invalidates the
    // iterator, hence the break.
    for (auto it = stack.begin(); it != stack.end(); ++it)
      if (it->first == std::int32_t(key_registrations_[2])) {
        stack.erase(it);
        break;
      }
  }
  key_registrations_ = {};
}

}  // namespace tobiro::battle
