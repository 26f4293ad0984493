// The rows of the shortcuts list, one per number key: an item that is in
// the inventory (chosen, it is used, equipped or taken off at once), an item
// that is not, an empty number, or a skill of one of the skill lists.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game_data/store/pair_skills.h"
#include "game_data/store/shortcut_entries.h"
#include "camp/lists/item_rows.h"

namespace tobiro::camp {

class io_t;

// How a held item answers its number: 1 not usable, 2/4/11 opens the
// appraisal, enhancement or transfer list, 3 a tool without a list, 5 used,
// 6 equipped, 7 taken off, 8/9/10 the battle's item actions.
enum class shortcut_use : std::int32_t {
  unknown = 0,
  none = 1,
  appraise = 2,
  tool = 3,
  enhance = 4,
  item = 5,
  equip = 6,
  unequip = 7,
  battle_0 = 8,
  battle_1 = 9,
  battle_2 = 10,
  transfer = 11,
};

// The use of the inventory entry for the player.
shortcut_use shortcut_use_of(io_t& io, const data::item_t& item, std::int32_t index, std::int32_t player);

class shortcut_have_data_t : public packed_items_item_data_t {
 public:
  shortcut_have_data_t(system_t& system, const data::item_t& item, std::int32_t index, std::int32_t number_);
  std::u16string label() const override;
  maybe_text_t value_text() const override { return std::nullopt; }
  bool enabled() const override { return use() != shortcut_use::none; }
  void balloon_parts(parts_t& parts) const override;
  std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                         bool flag) const override;
  std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<shortcut_have_data_t>(*this); }

  // Worked out on first need, then kept.
  shortcut_use use() const;

  std::int32_t number;

 private:
  mutable shortcut_use use_ = shortcut_use::unknown;
};

// What the lists offer at the time the shortcuts list is built.
struct shortcut_sources_t {
  std::int32_t player = 0;
  std::vector<data::skill_list_entry_t> learnable;
  std::vector<data::skill_list_entry_t> deviltry;
};

// The row of one shortcut entry.
std::unique_ptr<itemlike_data_t> make_shortcut_row(system_t& system, std::int32_t number,
                                                   const data::shortcut_key_t& key, const shortcut_sources_t& sources);
// The row of an empty entry.
std::unique_ptr<itemlike_data_t> make_empty_shortcut_row(std::int32_t number);

}  // namespace tobiro::camp
