// The classes of floor objects beside the plain one: traps, which may be
// hidden from the player and may last a number of turns, and items lying
// on a cell. The system makes each from its record's type, new or from a
// saved battle.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/system/unit_seam.h"
#include "game_data/store/item_record.h"

namespace tobiro::battle {

inline constexpr std::int32_t trap_lasts = INT_MAX;

class ltrap_t : public lower_t {
 public:
  ltrap_t() = default;
  ltrap_t(const lower_init_t& init, std::int32_t no, bool ext, std::int32_t rem);

  // Writes "no", "ext" and "rem" only when they differ from a fresh trap's.
  void save(tdx_writer_t& group) const override;
  // The name with the turns left, as "Pit(3)", unless the trap lasts.
  std::u16string default_name() const override;

  // Not yet known to the player.
  bool ext = false;
  // Turns left; trap_lasts for a trap that stays.
  std::int32_t rem = trap_lasts;
  // The placement's number; a few values at the bottom of the int32 range
  // mark the traps the system looks for.
  std::int32_t no = 0;
};

class litem_t : public lower_t {
 public:
  litem_t() = default;
  litem_t(const lower_init_t& init, const data::item_t& item);

  // Writes "item" only for an item with an id.
  void save(tdx_writer_t& group) const override;
  std::u16string name() const override;
  std::u16string default_name() const override;
  std::u16string debug_name() const override;

  data::item_t item;
};

// Floor objects with a new id from the counter: a plain object, a trap
// with its placement values, an item with what lies there.
std::shared_ptr<lower_t> make_lower(system_t* system, std::int32_t& id_counter, const info::unitinf_t& record,
                                    horizontal_t<int> cell);
std::shared_ptr<ltrap_t> make_trap(system_t* system, std::int32_t& id_counter, const info::unitinf_t& record,
                                   horizontal_t<int> cell, std::int32_t no, bool ext, std::int32_t rem);
std::shared_ptr<litem_t> make_item(system_t* system, std::int32_t& id_counter, const info::unitinf_t& record,
                                   horizontal_t<int> cell, const data::item_t& item);

// A saved floor object as the class its record's type names, with a new
// id. A saved item that is unreadable, of no known record or an empty
// stack is left off the object with a log line.
std::shared_ptr<lower_t> restore_lower(system_t* system, std::int32_t& id_counter, const info::unitinf_t& record,
                                       const tdx_value_t& saved);

}  // namespace tobiro::battle
