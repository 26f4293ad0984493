// The delivery box's list: choosing an item takes it into the inventory;
// the command row above the items sends everything that fits into the
// storage at once.
#pragma once

#include <memory>

#include "camp/lists/item_rows.h"
#include "camp/lists/packed_plugin.h"

namespace tobiro::camp {

class delivery_menu_t {
 public:
  class data_t : public packed_items_item_data_t {
   public:
    using packed_items_item_data_t::packed_items_item_data_t;
    bool enabled() const override { return true; }
    void balloon_parts(parts_t& parts) const override { item_parts(parts, 1); }
    // One unit into the inventory, or the whole stack while Control is held.
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }
  };

  class plugin_t : public packed_itemlike_plugin_t {
   public:
    explicit plugin_t(system_t& system);
    // One more row for the command row.
    std::int32_t row_count() override { return packed_itemlike_plugin_t::row_count() + 1; }
    std::int32_t width() override { return 374; }
    void on_attach(position_t& position) override;
    std::u16string title() override;
    // The inventory and the storage, where the items go.
    maybe_text_t header_label() override;
    void build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host) override;
    std::int32_t on_command(std::int32_t text_id, bool enabled, const inputter::state_t& state) override;
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) override;

   private:
    std::weak_ptr<itemlike_menu_t> host_;
  };
};

}  // namespace tobiro::camp
