// The belongings list and the menu of one item: use it, put it on or take
// it off either player character, or, inside a battle, hand it to the
// battle's item commands.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "camp/lists/equipment_memory.h"
#include "camp/lists/item_rows.h"
#include "camp/lists/itemlike_submenu.h"
#include "camp/lists/packed_plugin.h"

namespace tobiro::camp {

class belongings_menu_t : public itemlike_submenu_ex2 {
 public:
  class data_t : public belongings_item_data_t {
   public:
    data_t(system_t& system, const data::item_t& item, data::item_section_t* list, std::int32_t index,
           remembered_equipment_t* remembered_)
        : belongings_item_data_t(system, item, list, index), remembered(remembered_)
    {
    }
    bool enabled() const override { return true; }
    void balloon_parts(parts_t& parts) const override { item_parts(parts, 3); }
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }

    remembered_equipment_t* remembered;
  };

  class plugin_t : public belongings_plugin_t {
   public:
    plugin_t(system_t& system, std::int32_t title_id_) : belongings_plugin_t(system), title_id(title_id_) {}
    void on_built(itemlike_menu_t& host, widget::menu::menu_t&, const store_t&) override;
    // Items the player can identify on sight are identified first.
    void build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host) override;
    std::u16string title() override;
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) override;
    bool has_back_row() override { return true; }

    std::int32_t title_id;
    remembered_equipment_t remembered;
  };

  // `row_position` is the chosen row's place among the visible rows.
  belongings_menu_t(const std::shared_ptr<belongings_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
                    const data_t& chosen, std::int32_t row_position);

  void build() override;
  std::int32_t run_command(std::int32_t race, std::int32_t text_id, const inputter::state_t& state, bool flag) override;
  void command_balloon_parts(std::int32_t race, std::int32_t text_id, parts_t& parts) override;
  // The equip commands follow the player in control.
  void on_switch_player() override;

  const data_t& chosen() const { return static_cast<const data_t&>(*row); }

  // The players whose comparison shows the item put on (true) or off.
  std::unordered_map<std::int32_t, bool> preview;
  std::int32_t row_position;
  std::shared_ptr<void> description;
  bool player_independent = true;
  position_t anchor;
};

}  // namespace tobiro::camp
