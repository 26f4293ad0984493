// An item as the store keeps it in its item lists, its stored element, and
// the operations of the lists the camp, the battle and the scripts share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::data {

// The answers of the item operations, as the data interface passes them on.
enum item_result : std::int32_t {
  item_unavailable = -1,
  item_allowed = 0,
  item_invalid = 1,  // also: a stack lost one unit
  item_decremented = 1,
  item_done = 2,
  item_not_in_list = 4,  // also: the entry was erased
  item_erased = 4,
  item_full = 5,
  item_same_list = 6,
  item_not_usable = 7,  // by that owner, or not an individual item
  item_no_owner = 8,
  item_cursed_equipped = 9,
};

inline constexpr std::uint32_t item_flag_individual = 0x01;
inline constexpr std::uint32_t item_flag_unidentified = 0x08;
inline constexpr std::uint32_t item_flag_identified = 0x10;
inline constexpr std::uint32_t item_flag_cursed = 0x20;
inline constexpr std::uint32_t item_flag_extra_attribute = 0x200;

struct item_t {
  std::int32_t id = 0;                      // 0 = no item
  const info::unitinf_t* record = nullptr;  // the kind's btUnit record
  std::uint32_t flags = 0;                  // see item_flag_*
  std::int32_t owner_or_count = 0;          // owner id, or stack count
  union {
    std::int32_t level;  // individual items
    float rot;           // other items
  } level_or_rot{0};
  std::int32_t appends[2] = {0, 0};

  item_t() = default;
  // A new item of a kind; appraisal 1 makes it unidentified, 2 or more
  // identified, 0 leaves it to the kind.
  item_t(const info::unitinf_t* kind, std::int32_t appraisal);

  bool individual() const { return (flags & item_flag_individual) != 0; }
  bool cursed() const { return (flags & item_flag_cursed) != 0; }
  bool equipped() const { return individual() && owner_or_count != 0; }
  bool is_identified() const;
  void set_count(std::int32_t n) { owner_or_count = n; }
  // The kind's type, 0 without a record.
  std::int32_t type() const;

  // Whether the two could share one stack (the owner and the count do not
  // matter), whether they are the same in every field, and a strict order.
  bool same_stack_kind(const item_t& other) const;
  bool equals(const item_t& other) const;
  bool less(const item_t& other) const;

  bool has_append(std::int32_t code) const;
  std::int32_t append_count() const;
  std::int32_t attribute_count() const;
  // The value of a usable good, or INT32_MIN when it has none.
  std::int32_t use_value() const;

  // The stored element: a child array written into w / read from a parsed
  // array.
  void write(tdx_writer_t& w) const;
  void read(const tdx_value_t::array_t& elements);
};

// Entries are positions in `items`; "end" is items.size().
struct item_list_t {
  std::vector<item_t> items;
  std::uint32_t capacity = 0;  // 0xFFFFFFFF = unlimited

  struct transfer_result_t {
    bool entry_exists = false;
    std::size_t position = 0;  // where the destination took the last unit
  };
  static constexpr std::size_t no_entry = static_cast<std::size_t>(-1);

  std::size_t end() const { return items.size(); }

  item_result can_add(const item_t& item) const;
  // No capacity check: ask can_add first. Answers the last entry changed.
  std::size_t add(const item_t& item);
  item_result can_erase(std::size_t entry) const;
  // One unit of a stack, or the whole entry (unequipping it first when it
  // is not cursed): item_decremented or item_erased.
  item_result erase_one(std::size_t entry, bool whole);

  item_result owner_can_use(const item_t& item, std::int32_t owner) const;
  item_result can_equip(const item_t& item, std::size_t except, std::int32_t owner) const;
  // The entry must be in this list. The curse check answers whether the
  // owner shakes off a revealed curse; empty means it does not.
  item_result equip(item_t& item, std::int32_t owner, bool reveal, const std::function<bool()>& curse_check);
  item_result can_unequip(std::size_t entry) const;
  void unequip(std::size_t entry);

  // Slot 0 weapon, 1 protection, 2 accessory; end for any other slot or
  // owner 0.
  std::size_t find_equipped(std::int32_t owner, std::int32_t slot) const;
  std::size_t find_equipped_weapon(std::int32_t owner) const { return find_equipped(owner, 0); }
  std::size_t find_equipped_protection(std::int32_t owner) const { return find_equipped(owner, 1); }

  static item_result can_transfer(const item_list_t& destination, const item_list_t& source, std::size_t entry);
  static transfer_result_t transfer(item_list_t& destination, item_list_t& source, std::size_t entry, bool all);
  // Moves what it can; answers whether the source became empty.
  static bool transfer_all(item_list_t& destination, item_list_t& source, std::int32_t& moved);
  // The same on copies: the lists themselves stay as they are.
  static bool fits_all(const item_list_t& destination, const item_list_t& source, std::int32_t& moved);

  // Fills short stacks with units from later stacks of the same kind.
  void merge_stacks();
  // The entry to take for an id: equipment by its pick at the level, other
  // kinds the identified entry with the smallest count; end for none.
  std::size_t pick_entry(std::int32_t id, std::int32_t level, std::int32_t owner) const;
};

}  // namespace tobiro::data
