// The shop's two lists, the goods the party buys and the belongings it
// sells, and the quantity menus that carry out a trade through the
// facility's money viewer. The names speak from the shop's side: the shop
// sells in the goods list and buys in the sale list.
#pragma once

#include <cstdint>
#include <memory>

#include "camp/lists/equipment_memory.h"
#include "camp/lists/item_rows.h"
#include "camp/lists/itemlike_submenu.h"
#include "camp/lists/packed_plugin.h"
#include "camp/menus/trade_offer.h"

namespace tobiro::camp {

class trade_menu_t : public itemlike_submenu_t {
 public:
  class data_t : public item_data_t {
   public:
    data_t(system_t& system, const data::item_t& item, std::int32_t price_) : item_data_t(system, item), price(price_)
    {
    }
    // While the parts live the money viewer previews `quantity` units; a
    // pending footer is shown once, under the item's description.
    void trade_parts(parts_t& parts, std::int32_t mode, std::int32_t quantity) const;
    void item_parts(parts_t& parts, std::int32_t mode) const override { trade_parts(parts, mode, 1); }
    virtual void quantity_parts(parts_t& parts, std::int32_t quantity) const = 0;

    // A footer for the item's next description only, then 0 again.
    mutable std::int32_t pending_footer = 0;
    std::int32_t price;  // negative: the party pays its magnitude
  };

  trade_menu_t(const std::shared_ptr<trade_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
               const data_t& chosen);

  void describe(menu2::CMenu2Item* item, parts_t& parts) override;
  std::int32_t refuse_input(std::int32_t code) override { return quantity_page_input(code); }

  const data_t& chosen() const { return static_cast<const data_t&>(*row); }

  position_t anchor;
  // Quantities were offered; otherwise the menu only shows its reason.
  bool offered = false;

 protected:
  // A reason row, centred, or the quantity rows beside the list.
  void open_offer(const trade_offer_t& offer, std::int32_t size, std::int32_t format_id);
  // The quantity the chosen payload asks for; 0 when the payload was the
  // back row or no quantity (the menu then did what that asks).
  std::int32_t decided_quantity(const any::CAny& payload);
};

// The goods list and the quantity menu of a purchase.
class sell_menu_t : public trade_menu_t {
 public:
  class data_t : public trade_menu_t::data_t {
   public:
    using trade_menu_t::data_t::data_t;
    bool enabled() const override { return price < 0; }
    void balloon_parts(parts_t& parts) const override { item_parts(parts, 1); }
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }
    void quantity_parts(parts_t& parts, std::int32_t quantity) const override { trade_parts(parts, 1, quantity); }
  };

  // A goods row as the list shows it: how many the party owns, and the cost.
  class data_ex : public data_t {
   public:
    data_ex(system_t& system, const data::item_t& item, std::int32_t price, std::int32_t owned_)
        : data_t(system, item, price), owned(owned_)
    {
    }
    maybe_text_t value_text() const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }

    std::int32_t owned;
  };

  // The goods lie on a shelf of their own, an item list refilled at every
  // build, so that they page like the stored lists.
  class plugin_t : public packed_itemlike_plugin_t {
   public:
    plugin_t(system_t& system, std::int32_t goods_mode);
    std::int32_t width() override { return 462; }
    void on_attach(position_t& position) override;
    std::u16string title() override;
    maybe_text_t header_value() override;
    void build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host) override;
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) override;
    bool has_back_row() override { return true; }
    bool rebuild_on_switch(itemlike_menu_t&) override { return false; }
    bool organize_locked() override { return true; }
    data::item_list_t* organizer() override { return nullptr; }

    std::int32_t goods_mode;

   private:
    data::item_section_t shelf_{{data::item_list_codec::list_kind::delivery}};
    std::vector<std::int32_t> prices_;
    std::vector<std::int32_t> owned_;
  };

  sell_menu_t(const std::shared_ptr<sell_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
              const data_t& chosen);
  void build() override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
};

// The sale list and the quantity menu of a sale.
class buy_menu_t : public trade_menu_t {
 public:
  class data_t : public trade_menu_t::data_t, public item_data_t::holding_t {
   public:
    data_t(system_t& system, const data::item_t& item, std::int32_t price, data::item_section_t* list,
           std::int32_t index, remembered_equipment_t* remembered_)
        : trade_menu_t::data_t(system, item, price), item_data_t::holding_t(list, index), remembered(remembered_)
    {
    }
    maybe_text_t value_text() const override;
    bool enabled() const override { return price > 0; }
    void balloon_parts(parts_t& parts) const override { item_parts(parts, 3); }
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }
    void quantity_parts(parts_t& parts, std::int32_t quantity) const override { trade_parts(parts, 3, quantity); }

    remembered_equipment_t* remembered;
  };

  class plugin_t : public belongings_plugin_t {
   public:
    explicit plugin_t(system_t& system) : belongings_plugin_t(system) {}
    std::int32_t width() override { return 399; }
    void on_attach(position_t& position) override;
    void on_built(itemlike_menu_t& host, widget::menu::menu_t&, const store_t&) override;
    std::u16string title() override;
    maybe_text_t header_value() override;
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) override;
    bool has_back_row() override { return true; }

    remembered_equipment_t remembered;
  };

  buy_menu_t(const std::shared_ptr<buy_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
             const data_t& chosen);
  void build() override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
};

}  // namespace tobiro::camp
