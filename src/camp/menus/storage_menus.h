// The storage facility's two lists: entrust moves items from the inventory
// into the storage, withdraw takes them back. One unit moves at a time, or
// the whole stack, as far as the other list takes it, while Control is held.
#pragma once

#include "camp/lists/item_rows.h"
#include "camp/lists/packed_plugin.h"

namespace tobiro::camp {

// Moves the row's item into `destination`: "se001" and the transfer's
// result, or "se003" and -1 when the move is refused.
std::int32_t storage_transfer(system_t& system, data::item_section_t& destination, data::item_section_t& source,
                              std::int32_t index);

class entrust_menu_t {
 public:
  class data_t : public belongings_item_data_t {
   public:
    using belongings_item_data_t::belongings_item_data_t;
    bool enabled() const override { return true; }
    void balloon_parts(parts_t& parts) const override { item_parts(parts, 3); }
    std::int32_t on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&, bool) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }
  };

  // Appraises what it can before the inventory is listed.
  class plugin_t : public belongings_plugin_t {
   public:
    explicit plugin_t(system_t& system);
    std::u16string title() override;
    maybe_text_t header_label() override;
    void on_attach(position_t& position) override;
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) override;
  };
};

class withdraw_menu_t {
 public:
  class data_t : public packed_items_item_data_t {
   public:
    using packed_items_item_data_t::packed_items_item_data_t;
    bool enabled() const override { return true; }
    void balloon_parts(parts_t& parts) const override { item_parts(parts, 1); }
    std::int32_t on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&, bool) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }
  };

  class plugin_t : public packed_itemlike_plugin_t {
   public:
    explicit plugin_t(system_t& system);
    std::u16string title() override;
    maybe_text_t header_label() override;
    void on_attach(position_t& position) override;
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) override;
  };
};

}  // namespace tobiro::camp
