// In a dungeon battle, the item at the player's feet exchanged for one item
// of the inventory: the inventory list under the floor item's name.
#pragma once

#include <memory>

#include "camp/lists/item_rows.h"
#include "camp/lists/packed_plugin.h"

namespace tobiro::camp {

class swap_menu_t {
 public:
  class data_t : public belongings_item_data_t {
   public:
    data_t(system_t& system, const data::item_t& item, data::item_section_t* list, std::int32_t index,
           std::shared_ptr<const data::item_t> underfoot_)
        : belongings_item_data_t(system, item, list, index), underfoot(std::move(underfoot_))
    {
    }
    // An equipped cursed entry cannot leave the inventory.
    bool enabled() const override;
    void balloon_parts(parts_t& parts) const override { item_parts(parts, 3); }
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }

    std::shared_ptr<const data::item_t> underfoot;
  };

  // Appraises what it can before the inventory is listed.
  class plugin_t : public belongings_plugin_t {
   public:
    plugin_t(system_t& system, std::shared_ptr<const data::item_t> underfoot);
    std::u16string title() override { return title_text; }
    bool rebuild_on_switch(itemlike_menu_t&) override { return true; }
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) override;

    std::u16string title_text;
    std::shared_ptr<const data::item_t> underfoot;
  };
};

}  // namespace tobiro::camp
