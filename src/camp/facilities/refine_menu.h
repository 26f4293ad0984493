// The refinery's list of the inventory and its step menu: a weapon is raised
// by 1, 2, ... levels for the summed step costs, paid through the money
// viewer, with a flash of the screen and two sounds.
#pragma once

#include <cstdint>
#include <memory>

#include "camp/lists/equipment_memory.h"
#include "camp/lists/item_rows.h"
#include "camp/lists/itemlike_submenu.h"
#include "camp/lists/packed_plugin.h"
#include "camp/menus/refine_options.h"
#include "camp/viewers/status_viewer.h"

namespace tobiro::camp {

class refine_menu_t : public itemlike_submenu_t {
 public:
  class data_t : public belongings_item_data_t {
   public:
    data_t(system_t& system, const data::item_t& item, data::item_section_t* list, std::int32_t index,
           remembered_equipment_t* remembered_)
        : belongings_item_data_t(system, item, list, index), remembered(remembered_)
    {
    }
    bool enabled() const override { return true; }
    // Grey unless it is a weapon that can still rise.
    std::uint32_t colour(bool enabled) const override;
    void item_parts(parts_t& parts, std::int32_t mode) const override;
    void balloon_parts(parts_t& parts) const override { item_parts(parts, 1); }
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }

    // A weapon one level higher is possible.
    bool refinable() const;
    // The weapon `levels` higher in the status and balloon viewers; the list
    // also previews the price of the first step.
    void weapon_preview(parts_t& parts, std::int32_t levels, bool first_step_price) const;

    remembered_equipment_t* remembered;
  };

  class plugin_t : public belongings_plugin_t {
   public:
    // Underlines the player's main stat in the status panel while it lives.
    explicit plugin_t(system_t& system);
    void on_attach(position_t& position) override;
    void on_built(itemlike_menu_t& host, widget::menu::menu_t&, const store_t&) override;
    std::u16string title() override;
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) override;
    bool has_back_row() override { return true; }

    std::shared_ptr<status_viewer_t::remarkable_t> remark;
    remembered_equipment_t remembered;
  };

  refine_menu_t(const std::shared_ptr<refine_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
                const data_t& chosen);

  void build() override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  void describe(menu2::CMenu2Item* item, parts_t& parts) override;
  std::int32_t refuse_input(std::int32_t code) override { return quantity_page_input(code); }

  const data_t& chosen() const { return static_cast<const data_t&>(*row); }

  refine_options_t options;
  position_t anchor;
  // Steps were offered; otherwise the menu only shows its reason.
  bool offered = false;
  std::shared_ptr<void> description;
};

}  // namespace tobiro::camp
