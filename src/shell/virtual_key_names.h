#pragma once
// The names of the virtual-key codes that the keyboard texts are keyed by.
#include <cstddef>
#include <cstdint>

struct virtual_key_name {
  const char* name;
  std::uint32_t code;
};
extern const virtual_key_name virtual_key_names[];
extern const std::size_t virtual_key_name_count;
