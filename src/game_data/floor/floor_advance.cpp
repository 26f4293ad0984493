/*
 * Decides the next dungeon position from the stored state word, whose bits 16 to 23 hold the floor
 * kind. The branches run in order of precedence: interlude, chance floor, then the kind changes
 * that stay on the same floor id. Only when none applies does it look up a later floor and hand it
 * to enter_floor, which writes the new position.
 */
#include "game_data/floor/floor_advance.h"

#include <algorithm>
#include <cstdint>

#include "foundation/random.h"
#include "game_data/bt_config.h"
#include "game_data/floor/floor_entry.h"
#include "game_data/records/floor_records.h"
#include "game_data/static_tables.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {

namespace {

constexpr std::uint32_t kind_mask = 0x00FF0000u;
// The same bit that enter_floor sets when it enters a boss floor as kind 2.
constexpr std::uint32_t entered_as_kind2 = 0x02000000u;

// Example: 0x01020005 with kind 3 becomes 0x01030005; floor number and state bits survive.
std::uint32_t with_kind(std::uint32_t word, std::uint32_t kind) { return (word & ~kind_mask) | kind << 16; }

// The first floor whose id is above the key.
const info::floorinf_t* floor_after(std::int32_t key)
{
  const auto records = data::floor_table().records();
  // The binary search relies on records sorted by ascending id.
  const auto it = std::upper_bound(records.begin(), records.end(), key,
                                   [](std::int32_t k, const info::floorinf_t& r) { return k < r.id; });
  return it == records.end() ? nullptr : &*it;
}

void store_word(std::uint32_t word) { data::set_integer_value(data::floor_state_entry, std::int32_t(word)); }

bool chance_floor_rolls()
{
  // A pending advance makes the chance floor certain, without a random draw.
  if (data::get_integer_value(data::pending_advance_entry) != 0) return true;
  const double chance = data::bt_config_double_or(data::config_floor_chance_step, 0.5);
  if (chance >= 1.0) return true;
  if (chance <= 0.0) return false;
  return chance > xorshift32_canonical(data::dungeon_section_for_change().stream(1).state);
}

}  // namespace

bool advance_floor(bool keep_pair, bool chance, bool interlude)
{
  const std::int32_t floor_id = data::get_integer_value(data::floor_id_entry);
  const std::uint32_t word = std::uint32_t(data::get_integer_value(data::floor_state_entry));
  const std::int32_t requested = data::get_integer_value(data::requested_floor_entry);
  // A request lasts for one call: it is cleared even if a branch below returns before using it.
  data::set_integer_value(data::requested_floor_entry, 0);
  data::dungeon_t& dungeon = data::dungeon_section_for_change();
  dungeon.floor_flag = false;
  dungeon.floor_counter = 0;
  if (word == 0) return false;
  const std::uint32_t kind = (word & kind_mask) >> 16;
  if (interlude) {
    store_word(with_kind(word, 4));
    return true;
  }
  if (chance && kind == 0 && chance_floor_rolls()) {
    store_word(with_kind(word, 1));
    data::dungeon_section_for_change().mark_a = floor_id;
    return true;
  }
  if (chance && kind == 3) {
    data::set_integer_value(data::pending_advance_entry, 0);
    return true;
  }
  if (kind == 2 && !keep_pair) {
    // The floor id stays the same; only the kind moves from 2 to 3, and the entry mark goes with
    // it.
    store_word(with_kind(word, 3) & ~entered_as_kind2);
    data::set_integer_value(data::pending_advance_entry, 0);
    return true;
  }
  if (kind == 4) {
    store_word(with_kind(word, 0));
    data::set_integer_value(data::pending_advance_entry, 0);
    return true;
  }
  // Subtracting 1 makes the strict search include the requested floor itself: a request for 40
  // searches above 39 and finds 40, or the next higher id if 40 is absent.
  const std::int32_t key = requested != 0 ? requested - 1 : floor_id;
  const info::floorinf_t* next = floor_after(key);
  if (!next) return false;
  // enter_floor leaves this entry alone for kind 1, so it is cleared here for every kind.
  data::set_integer_value(data::pending_advance_entry, 0);
  return enter_floor(*next);
}

}  // namespace tobiro::battle
