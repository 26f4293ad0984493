// An item as the party holds it: an individual item with its own data, or a
// stack of one kind.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

namespace tobiro {

struct item_value_t {
  std::int32_t id;
  std::int32_t second;
  std::uint32_t flags;  // bit 0: an individual item
  union {
    std::uint8_t individual[16];
    struct {
      std::int32_t count;
      std::int32_t extra;
    } stack;
  };

  bool is_individual() const { return (flags & 1u) != 0; }

  // Copies what the kind of item uses: the individual data, or the stack.
  void assign(const item_value_t& other)
  {
    id = other.id;
    second = other.second;
    flags = other.flags;
    if (other.is_individual())
      std::memcpy(individual, other.individual, sizeof individual);
    else
      stack = other.stack;
  }

  std::int32_t count() const { return is_individual() ? 1 : stack.count; }

  // The id, with the second word of the individual data for an individual
  // item.
  std::pair<std::int32_t, std::int32_t> key() const
  {
    std::int32_t word = 0;
    if (is_individual()) std::memcpy(&word, individual + 4, 4);
    return {id, word};
  }
};
static_assert(sizeof(item_value_t) == 28);

}  // namespace tobiro
